/*
 * Works out world poses on demand by walking up the parents; nothing is cached, so local fields
 * may be written directly and the next read sees them. The world setters go the other way, turning
 * a world value into the parent's frame before storing it. The parent chain must not loop, because
 * the walk ends only at an object without a parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bh {

namespace {
struct Pose {
  Vec2 pos;
  float z = 0;
  float rot = 0;
  Vec2 scale{1, 1};
};

// Scales, then rotates, then moves: under a parent at (10, 0) turned 90 degrees with scale 2,
// local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Pose poseOf(const Transform& t) {
  Pose local{t.localPosition.xy(), t.localPosition.z, t.localRotation,
             {t.localScale.x, t.localScale.y}};
  GameObject* p = t.parent();
  if (!p) return local;
  Pose pp = poseOf(p->transform);
  Vec2 scaled{local.pos.x * pp.scale.x, local.pos.y * pp.scale.y};
  return {pp.pos + rotate(scaled, pp.rot), pp.z + local.z, pp.rot + local.rot,
          {pp.scale.x * local.scale.x, pp.scale.y * local.scale.y}};
}
}  // namespace

void Transform::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // The world pose has to be read before parent_ changes, since it is computed through the parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  if (parent_) parent_->transform.removeChild(&owner_);
  bool wasActive = owner_.activeInHierarchy();
  parent_ = parent;
  if (parent_) parent_->transform.children_.push_back(&owner_);
  // Scale is not kept: localScale stays as it is, so the world scale follows the new parent.
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  owner_.hierarchyActivityMayHaveChanged(wasActive);
}

// A child is listed once, and the rest keep their order: drawing and searches follow it.
void Transform::removeChild(GameObject* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

WorldPose Transform::worldPose() const {
  Pose p = poseOf(*this);
  return {{p.pos, p.z}, p.rot, p.scale};
}

Vec3 Transform::position() const { return worldPose().position; }

void Transform::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->transform.inverseTransformPoint(world) : world;
}

float Transform::rotation() const { return worldPose().rotation; }

void Transform::setRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->transform.rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const { return worldPose().scale; }

Vec3 WorldPose::apply(Vec3 local) const {
  Vec2 scaled{local.x * scale.x, local.y * scale.y};
  return {position.xy() + rotate(scaled, rotation), position.z + local.z};
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldPose().apply(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Pose p = poseOf(*this);
  Vec2 v = rotate(world.xy() - p.pos, -p.rot);
  // An axis with zero scale is divided by 1 instead, which keeps the result finite, though
  // transformPoint cannot then lead back to the same point.
  float sx = p.scale.x != 0 ? p.scale.x : 1, sy = p.scale.y != 0 ? p.scale.y : 1;
  return {v.x / sx, v.y / sy, world.z - p.z};
}

}  // namespace bh
