/*
 * Converts colliders into Box2D shapes in body space, and placed Box2D shapes into the index's
 * world-space form. Scale and offset are baked into the shape, while position and rotation come
 * from the body's transform. The write functions tell whether anything changed, so that a caller
 * can skip refreshing the body.
 */
#include "platform/physics/FixtureShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace bh::detail {

bool writeCircle(b2CircleShape& s, const Collider& c, Vec2 scale) {
  // A circle stays round under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5, while the
  // offset keeps each axis's own factor and sign.
  float k = std::max(std::abs(scale.x), std::abs(scale.y));
  float radius = std::max(std::abs(c.shape().radius) * k, kMinExtent);
  b2Vec2 centre{c.offset().x * scale.x, c.offset().y * scale.y};
  if (s.m_radius == radius && s.m_p == centre) return false;
  s.m_radius = radius;
  s.m_p = centre;
  return true;
}

bool writeBox(b2PolygonShape& s, const Collider& c, Vec2 scale) {
  Vec2 size = c.shape().size;
  // The lower bound keeps a box with zero size or scale from collapsing into a degenerate polygon.
  float hx = std::max(std::abs(size.x * scale.x) * 0.5f, kMinExtent);
  float hy = std::max(std::abs(size.y * scale.y) * 0.5f, kMinExtent);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, {c.offset().x * scale.x, c.offset().y * scale.y}, 0);
  bool same = s.m_count == 4 && s.m_centroid == box.m_centroid &&
              std::equal(box.m_vertices, box.m_vertices + 4, s.m_vertices);
  if (same) return false;
  s = box;
  return true;
}

ScaledShape::ScaledShape(const Collider& c, Vec2 scale) : isCircle(c.shape().circle) {
  if (isCircle) writeCircle(circle, c, scale);
  else writeBox(box, c, scale);
}

IndexedShape indexedShape(const b2Shape& shape, const b2Transform& xf, Collider* c) {
  IndexedShape s;
  s.collider = c;
  s.object = c->gameObject();
  s.order = c->id();
  if (shape.GetType() == b2Shape::e_circle) {
    auto& circle = static_cast<const b2CircleShape&>(shape);
    s.centre = fromB2(b2Mul(xf, circle.m_p));
    s.radius = circle.m_radius;
    s.lo = s.centre - Vec2{s.radius, s.radius};
    s.hi = s.centre + Vec2{s.radius, s.radius};
    return s;
  }
  auto& box = static_cast<const b2PolygonShape&>(shape);
  s.box = true;
  s.centre = fromB2(b2Mul(xf, box.m_centroid));
  s.axis = {xf.q.c, xf.q.s};
  // SetAsBox puts the (+hx, +hy) corner at index 2, so this difference is the positive half
  // extents.
  s.half = fromB2(box.m_vertices[2] - box.m_centroid);
  // Half extents of the upright box around the turned one: (2, 1) turned by 90 degrees reaches (1,
  // 2).
  Vec2 reach{std::abs(xf.q.c) * s.half.x + std::abs(xf.q.s) * s.half.y,
             std::abs(xf.q.s) * s.half.x + std::abs(xf.q.c) * s.half.y};
  s.lo = s.centre - reach;
  s.hi = s.centre + reach;
  return s;
}

}  // namespace bh::detail
