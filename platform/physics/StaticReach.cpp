// Box2D moves every fixture of a moved body, one broad-phase proxy each, so a board of
// resting shapes under a turning parent would cost hundreds of proxy moves a step.
// Static shapes therefore join the Box2D world only while a moving body could touch
// them within the coming step, and leave it when none can: each contact begins in the
// step it would have begun in had they always been there, and queries see them either way.
#include <algorithm>
#include <cmath>

#include "platform/physics/FixtureShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

using detail::BodyRecord;
using detail::fromB2;

namespace {
// How far beyond its shapes a moving body may touch something within one step, world
// units: Box2D's cap on a step's travel and its margin around every shape.
constexpr float kStepReach = b2_maxTranslation + b2_aabbExtension;
}  // namespace

void Physics::Impl::enterWorld(BodyRecord& r) {
  for (auto& [c, f] : r.fixtures)
    if (!f) f = createFixture(r, *c);
}

void Physics::Impl::leaveWorld(BodyRecord& r) {
  for (auto& [c, f] : r.fixtures)
    if (f) {
      r.body->DestroyFixture(f);
      f = nullptr;
    }
}

void Physics::Impl::settle() {
  for (ReachGroup& g : reachGroups) g.reaches.clear();
  for (auto& r : records)
    if (r->body->GetType() == b2_dynamicBody && !r->fixtures.empty()) groupFor(layersMet(*r)).push_back(reachOf(*r));
  for (auto& rp : records) {
    BodyRecord& r = *rp;
    if (r.body->GetType() != b2_staticBody) continue;
    if (reachable(r)) enterWorld(r);
    else leaveWorld(r);
  }
}

Physics::Impl::Reach Physics::Impl::reachOf(const BodyRecord& mover) const {
  b2AABB box = mover.fixtures.front().second->GetAABB(0);
  for (auto& [c, f] : mover.fixtures) box.Combine(f->GetAABB(0));
  Vec2 step{kStepReach, kStepReach};
  return {&mover, fromB2(box.lowerBound) - step, fromB2(box.upperBound) + step};
}

std::vector<Physics::Impl::Reach>& Physics::Impl::groupFor(uint32_t layers) {
  for (ReachGroup& g : reachGroups)
    if (g.layers == layers) return g.reaches;
  reachGroups.push_back({layers, {}});
  return reachGroups.back().reaches;
}

// The layers one of the body's colliders may touch.
uint32_t Physics::Impl::layersMet(const BodyRecord& r) const {
  uint32_t layers = 0;
  for (auto& [c, f] : r.fixtures) layers |= collides[detail::validLayer(c->gameObject()->layer)] & c->contactLayers();
  return layers;
}

bool Physics::Impl::reachable(BodyRecord& r) const {
  if (r.fixtures.empty()) return false;
  uint32_t layer = detail::layerBit(r.object->layer);
  Vec2 at = fromB2(r.body->GetPosition());
  for (const ReachGroup& g : reachGroups) {
    if (!(g.layers & layer)) continue;
    for (const Reach& reach : g.reaches) {
      float extent = extentOf(r);
      bool near = at.x + extent >= reach.lo.x && at.x - extent <= reach.hi.x &&
                  at.y + extent >= reach.lo.y && at.y - extent <= reach.hi.y;
      if (near && canMeet(*reach.mover, r)) return true;
    }
  }
  return false;
}

bool Physics::Impl::canMeet(const BodyRecord& a, const BodyRecord& b) const {
  for (auto& [ca, fa] : a.fixtures)
    for (auto& [cb, fb] : b.fixtures)
      if (meet(*ca, *cb)) return true;
  return false;
}

// How far the record's shapes reach from its body's origin, world units.
float Physics::Impl::extentOf(BodyRecord& r) {
  if (r.extent >= 0) return r.extent;
  Vec2 scale{std::abs(r.synced.scale.x), std::abs(r.synced.scale.y)};
  float extent = 0;
  for (auto& [c, f] : r.fixtures) {
    Collider::Shape shape = c->shape();
    Vec2 offset{c->offset().x * scale.x, c->offset().y * scale.y};
    float size = shape.circle ? std::abs(shape.radius) * std::max(scale.x, scale.y)
                              : Vec2{shape.size.x * scale.x, shape.size.y * scale.y}.length() * 0.5f + b2_polygonRadius;
    extent = std::max(extent, offset.length() + std::max(size, detail::kMinExtent));
  }
  r.extent = extent;
  return extent;
}

}  // namespace bh
