#pragma once
#include "platform/render/Image.h"

namespace bh::content {

// White pieces of the board's effects, px × px: the particles tint them.

/// A chip of a ball's shell: a curved, glossy triangle.
Image drawShard(int px);
/// A four-pointed sparkle with a bright core.
Image drawSpark(int px);
/// A soft round glow that fades to nothing at its edge.
Image drawGlow(int px);

/// How many shapes the lightning strike flickers between.
inline constexpr int kLightningBoltShapes = 3;
/// Lightning bolt shape 0 to kLightningBoltShapes − 1 across the whole playfield, with
/// forks and a glow (992 × 128); the same in every run.
Image drawLightningBolt(int shape);

}  // namespace bh::content
