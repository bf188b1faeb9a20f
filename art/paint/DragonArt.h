#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// Colours of one dragon.
struct DragonLook {
  Color skin, skinDark, belly, horn, hornDark, wing;
  bool grownUp = false;
};

DragonLook babyDragonLook();
DragonLook dadDragonLook();

/// Paints a front-facing dragon head (with wings and a bit of body) centred on c;
/// s is the head's radius in pixels.
void paintDragon(Image& img, Vec2 c, float s, const DragonLook& look);

/// The game-over panel's baby dragon, still caught: a tear on each cheek, a cold blue
/// glow, the ball round it (320 × 320).
Image drawSadDragon();

}  // namespace bh::content
