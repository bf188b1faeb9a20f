#pragma once
#include <box2d/box2d.h>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldIndex.h"

namespace bh::detail {

/// Box2D needs shapes of some size; a zero-sized collider still touches as a dot.
inline constexpr float kMinExtent = 0.001f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// Writes the collider's shape, scaled by its object's world scale, into s; true when
/// anything changed.
bool writeCircle(b2CircleShape& s, const Collider& c, Vec2 scale);
bool writeBox(b2PolygonShape& s, const Collider& c, Vec2 scale);

/// A collider's shape as its fixture holds it, scaled by its object's world scale.
struct ScaledShape {
  b2CircleShape circle;
  b2PolygonShape box;
  bool isCircle = true;

  ScaledShape(const Collider& c, Vec2 scale);
  const b2Shape& shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : box; }
};

/// The world shape of a fixture's shape placed at xf, as the queries see it.
IndexedShape indexedShape(const b2Shape& shape, const b2Transform& xf, Collider* c);

}  // namespace bh::detail
