#pragma once
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace bh::detail {

/// World position, depth, rotation (degrees) and scale of an object.
struct Pose {
  Vec2 pos;
  float z = 0;
  float rot = 0;
  Vec2 scale{1, 1};
};

/// A parent's pose with the cosine and sine of its rotation, worked out once per parent.
struct Frame {
  Pose pose;
  float cos = 1, sin = 0;
};

inline Pose localPose(const Transform& t) {
  return {t.localPosition.xy(), t.localPosition.z, t.localRotation,
          {t.localScale.x, t.localScale.y}};
}

inline Frame frameOf(const Transform& t) {
  Vec3 p = t.position();
  Pose pose{p.xy(), p.z, t.rotation(), t.lossyScale()};
  float r = pose.rot * kDeg2Rad;
  return {pose, std::cos(r), std::sin(r)};
}

/// Composes as Transform does. Every pose goes through here, so an unchanged Transform
/// always gives the same bits and is never mistaken for a moved one.
inline Pose compose(const Frame& parent, const Transform& t) {
  Pose local = localPose(t);
  const Pose& p = parent.pose;
  Vec2 v{local.pos.x * p.scale.x, local.pos.y * p.scale.y};
  Vec2 turned{v.x * parent.cos - v.y * parent.sin, v.x * parent.sin + v.y * parent.cos};
  return {p.pos + turned, p.z + local.z, p.rot + local.rot,
          {p.scale.x * local.scale.x, p.scale.y * local.scale.y}};
}

inline Pose worldPose(const GameObject& o) {
  const GameObject* parent = o.transform.parent();
  return parent ? compose(frameOf(parent->transform), o.transform) : localPose(o.transform);
}

inline bool samePlace(const Pose& a, const Pose& b) { return a.pos == b.pos && a.rot == b.rot; }

}  // namespace bh::detail
