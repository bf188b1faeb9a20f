/*
 * Carries poses both ways between Transforms and Box2D bodies: syncPoses pushes changed transforms
 * into the bodies, and writeBack copies the positions of moved bodies into their transforms. Both
 * compare with what the record last held (synced, bodyPos), so neither takes the other's work for
 * a new move.
 */
#include "platform/core/Math.h"
#include "platform/physics/FixtureShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

using detail::BodyRecord;
using detail::Pose;

Physics::Impl::Frame Physics::Impl::parentFrame(const GameObject& parent) {
  // Searched newest first, so bodies in a row under one parent find it at once. Once the cache is
  // full, further frames are computed but not kept.
  for (auto it = parentFrames.rbegin(); it != parentFrames.rend(); ++it)
    if (it->first == &parent) return it->second;
  Frame f = detail::frameOf(parent.transform);
  if (parentFrames.size() < kMaxParentFrames) parentFrames.emplace_back(&parent, f);
  return f;
}

// Puts every body whose Transform moved on its new pose (no Box2D call otherwise).
void Physics::Impl::syncPoses() {
  posesDirty = false;
  parentFrames.clear();
  for (auto& rp : records) {
    BodyRecord& r = *rp;
    const GameObject* parent = r.object->transform.parent();
    Pose p = parent ? detail::compose(parentFrame(*parent), r.object->transform)
                    : detail::localPose(r.object->transform);
    if (!detail::samePlace(p, r.synced)) {
      r.body->SetTransform(detail::toB2(p.pos), p.rot * kDeg2Rad);
      // Keeps writeBack from taking this teleport for movement by the step.
      r.bodyPos = r.body->GetPosition();
      (moving(r) ? movingStale : indexStale) = true;
    }
    bool rescaled = p.scale != r.synced.scale;
    r.synced = p;
    if (rescaled) {
      // A negative extent means unknown; extentOf measures it again on demand.
      r.extent = -1;
      for (auto& [c, f] : r.fixtures)
        if (f) configureFixture(r, *c, *f);
      indexStale = true;
    }
    if (r.object->layer != r.layer) {
      r.layer = r.object->layer;
      refilter(r);
      indexStale = true;
    }
  }
}

void Physics::Impl::writeBack() {
  bool moved = false;
  for (auto& rp : records) {
    BodyRecord& r = *rp;
    if (r.body->GetType() == b2_staticBody || r.body->GetPosition() == r.bodyPos) continue;
    r.bodyPos = r.body->GetPosition();
    r.object->transform.setPosition({detail::fromB2(r.bodyPos), r.synced.z});
    Vec2 scale = r.synced.scale;
    r.synced = detail::worldPose(*r.object);
    if (r.synced.scale != scale) r.extent = -1;
    moved = true;
  }
  // Objects under a moved body have moved too.
  if (moved) posesDirty = movingStale = true;
}

}  // namespace bh
