#pragma once
#include <vector>

#include "art/paint/ScenePainter.h"
#include "platform/render/Image.h"

namespace bh::content {

/// Number of level backgrounds.
inline constexpr int kBackgroundCount = 3;
/// Level background i (0 meadow with a castle, 1 sea islands at sunset, 2 pine forest
/// under the moon), portrait 9:16; with a reach, the same scene wider or taller around it.
Image drawBackground(int index, SceneReach reach = {});
/// Every level background, in order.
std::vector<Image> drawBackgrounds();
/// World size at which a background covers the whole view (world units); with a reach,
/// the size of the wider or taller picture.
Vec2 backgroundWorldSize(SceneReach reach = {});
/// The least reach at which a background covers a view of the given world size (the
/// reference view being the world size of the portrait screen it was painted for), its
/// bottom edge and middle where the portrait picture's are; capped at the widest and
/// tallest a background is painted (a view past them scales it up).
SceneReach backgroundReach(Vec2 viewSize, Vec2 referenceView);

/// Vertical side-wall strip (1 × 40 world units), lit on both long edges.
Image drawWallStrip();
/// Horizontal top-border bar (12.5 × 0.5 world units).
Image drawTopBorder();
/// A gold chain, hanging straight (20 × 1024 pixels for a strip the top border hangs from).
Image drawBorderChain();
/// The HUD band across the top of the screen (540 × 62 reference pixels).
Image drawHudBand();
/// Round badge behind the shots-left number.
Image drawShotsBadge();
/// A gold coin.
Image drawCoinIcon();
/// The baby dragon's face: what a level asks the player to free.
Image drawTargetIcon();

}  // namespace bh::content
