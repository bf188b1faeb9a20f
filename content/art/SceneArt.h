#pragma once
#include <vector>

#include "platform/render/Image.h"

namespace bh::content {

/// Number of level backgrounds.
inline constexpr int kBackgroundCount = 3;
/// Level background i (0 meadow with a castle, 1 sea islands at sunset, 2 pine forest under the moon), portrait 9:16.
Image drawBackground(int index);
/// Every level background, in order.
std::vector<Image> drawBackgrounds();
/// World size at which a background covers the whole view (world units).
Vec2 backgroundWorldSize();

/// Vertical side-wall strip (1 × 40 world units), lit on both long edges.
Image drawWallStrip();
/// Horizontal top-border bar (12.5 × 0.5 world units).
Image drawTopBorder();
/// The HUD band across the top of the screen (540 × 62 reference pixels).
Image drawHudBand();
/// Round badge behind the shots-left number.
Image drawShotsBadge();
/// A gold coin.
Image drawCoinIcon();
/// The baby dragon's face: what a level asks the player to free.
Image drawTargetIcon();

}  // namespace bh::content
