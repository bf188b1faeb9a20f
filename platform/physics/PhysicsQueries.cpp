#include <algorithm>
#include <cmath>

#include "platform/physics/CircleSweep.h"
#include "platform/physics/FixtureShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

using detail::BodyRecord;
using detail::Found;
using detail::fromB2;
using detail::sortKey;
using detail::toB2;

namespace {
// The part of a cast's travel, world units, that one look into the index covers: a long
// cast reads only the index cells along its way.
constexpr float kCastChunk = 2.0f;

// Nearest first, ties by creation order.
template <class Order>
void sortFound(std::vector<Found>& found, Order orderOf) {
  std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
    return a.key != b.key ? a.key < b.key : orderOf(a.item) < orderOf(b.item);
  });
}
}  // namespace

void Physics::Impl::prepareQuery() {
  if (posesDirty) syncPoses();
  if (indexStale) {
    index.clear();
    for (auto& r : records)
      if (!moving(*r))
        for (auto& [c, f] : r->fixtures) index.add(shapeOf(*r, c, f));
    index.build();
  } else if (movingStale) {
    index.clearMoving();
  } else {
    return;
  }
  for (auto& r : records)
    if (moving(*r))
      for (auto& [c, f] : r->fixtures) index.addMoving(shapeOf(*r, c, f));
  indexStale = movingStale = false;
}

// A collider outside Box2D has the shape its fixture would have.
IndexedShape Physics::Impl::shapeOf(const BodyRecord& r, Collider* c, const b2Fixture* f) {
  const b2Transform& xf = r.body->GetTransform();
  if (f) return detail::indexedShape(*f->GetShape(), xf, c);
  return detail::indexedShape(detail::ScaledShape(*c, r.synced.scale).shape(), xf, c);
}

std::vector<Collider*> Physics::Impl::overlap(Vec2 centre, float radius, uint32_t mask) {
  prepareQuery();
  radius = std::max(radius, 0.0f);
  found.clear();
  foundColliders.clear();
  Vec2 reach{radius, radius};
  index.forEachNear(centre - reach, centre + reach, [&](const IndexedShape& s) {
    if (!s.overlapsCircle(centre, radius) || !accepts(*s.object, mask)) return;
    found.push_back({sortKey((s.centre - centre).sqrLength(), s.order), uint32_t(foundColliders.size())});
    foundColliders.emplace_back(s.collider, s.order);
  });
  sortFound(found, [&](uint32_t i) { return foundColliders[i].second; });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(foundColliders[f.item].first);
  return out;
}

std::vector<RaycastHit> Physics::Impl::segmentCastAll(Vec2 from, Vec2 to, uint32_t mask) {
  float length = distance(from, to);
  if (!(length > 0)) return {};  // Box2D refuses an empty segment
  prepareQuery();
  // Box2D casts the ray: every static shape joins it until the next step.
  for (auto& r : records) enterWorld(*r);
  found.clear();
  rayHits.clear();
  rayMask = mask;
  rayLength = length;
  world.RayCast(this, toB2(from), toB2(to));
  sortFound(found, [&](uint32_t i) { return rayHits[i].collider->id(); });
  std::vector<RaycastHit> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(rayHits[f.item]);
  return out;
}

float Physics::Impl::ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                   float fraction) {
  Collider* c = detail::colliderOf(f);
  if (!accepts(*c->gameObject(), rayMask)) return -1;
  found.push_back({sortKey(fraction, c->id()), uint32_t(rayHits.size())});
  rayHits.push_back({c, fromB2(point), fromB2(normal), fraction * rayLength});
  return 1;  // keep going: every hit is wanted
}

// Only colliders of objects that listen for taps are looked at, without the index: a
// press on a board that just scrolled does not rebuild it for the cells under the finger.
Collider* Physics::Impl::tapListenerAt(Vec2 point) {
  if (posesDirty) syncPoses();
  Collider* best = nullptr;
  uint64_t bestKey = 0, bestOrder = 0;
  for (auto& r : records) {
    if (r->object->destroying() || !r->object->handlesTaps()) continue;
    for (auto& [c, f] : r->fixtures) {
      IndexedShape s = shapeOf(*r, c, f);
      if (!s.overlapsCircle(point, 0)) continue;
      uint64_t key = sortKey((s.centre - point).sqrLength(), s.order);
      if (best && (key > bestKey || (key == bestKey && s.order > bestOrder))) continue;
      best = c;
      bestKey = key;
      bestOrder = s.order;
    }
  }
  return best;
}

std::optional<CircleCastHit> Physics::Impl::circleCast(const CircleCollider& mover, Vec2 from, Vec2 to) {
  float length = distance(from, to);
  if (!(length > 0)) return std::nullopt;
  prepareQuery();
  Vec2 d = (to - from) / length;
  Vec2 scale = mover.transform().lossyScale();
  float radius = std::abs(mover.radius()) * std::max(std::abs(scale.x), std::abs(scale.y));
  float reach = radius + b2_polygonRadius;
  std::optional<CircleCastHit> best;
  uint64_t bestOrder = 0;
  for (float begin = 0; begin < length;) {
    float end = std::min(begin + kCastChunk, length);
    Vec2 a = from + d * begin, b = from + d * end;
    Vec2 lo{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach};
    Vec2 hi{std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach};
    index.forEachNear(lo, hi, [&](const IndexedShape& s) {
      if (s.object == mover.gameObject() || s.collider->isTrigger() || s.object->destroying() ||
          !meet(mover, *s.collider))
        return;
      std::optional<SweepHit> t = sweepCircle(s, from, d, length, radius, b2_polygonRadius);
      if (!t) return;
      bool nearer = !best || t->distance < best->distance ||
                    (t->distance == best->distance && s.order < bestOrder);
      if (!nearer) return;
      best = CircleCastHit{s.collider, from + d * t->distance, t->normal, t->distance};
      bestOrder = s.order;
    });
    if (best && best->distance <= end) break;
    begin = end;
  }
  return best;
}

}  // namespace bh
