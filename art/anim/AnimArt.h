#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// Star marker frames on one px × px canvas: unlit, lit, and lit with a burst of rays.
enum class StarLook { Unlit, Lit, Burst };
Image drawStar(StarLook look, int px);

/// A dragon's face for the HUD target icon, px × px.
Image drawDragonIcon(bool dad, int px);

/// Frames of a dragon breaking out of its ball, on the ball's own canvas (the dad's ball
/// is drawn at twice the pixels): 0 the ball cracked, 1 the shell bursting, 2 free.
Image drawBreakOut(bool dad, int frame);

/// The flying copy of a freed dragon, px × px: wings up (frame 0) or down (frame 1).
Image drawFlyingDragon(bool dad, int frame, int px);

/// The trail's pieces on one px × px canvas: 0 spark, 1 flame, 2 glow, 3 star.
inline constexpr int kTrailPieces = 4;
Image drawTrailPiece(int piece, int px);

/// A ring of shards and a soft flash: what is left of a ball that pops.
Image drawBurst(int px);

}  // namespace bh::content
