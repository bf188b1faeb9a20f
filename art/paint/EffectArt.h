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

}  // namespace bh::content
