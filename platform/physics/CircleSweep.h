#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorldIndex.h"

namespace bh {

/// Where a moving circle first touches a shape.
struct SweepHit {
  /// How far the circle's centre moved before the touch, world units.
  float distance;
  /// Unit surface normal of the shape at the touch, facing the circle.
  Vec2 normal;
};

/// A circle of `radius` whose centre moves from p along the unit vector d for at most
/// `length` world units, against one shape; a box is widened by `boxSkin` all round (the
/// margin the simulation keeps around polygons). A shape the circle already touches at p
/// counts, at distance 0, only if the move goes into it.
std::optional<SweepHit> sweepCircle(const IndexedShape& shape, Vec2 p, Vec2 d, float length,
                                    float radius, float boxSkin);

}  // namespace bh
