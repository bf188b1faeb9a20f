#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class GameObject;

/// Where a transform is in the world: position (world units), rotation (degrees), scale.
struct WorldPose {
  Vec3 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  /// A point given in this pose's frame, in world units.
  Vec3 apply(Vec3 local) const;
};

/// Position, rotation about the screen normal (degrees, counter-clockwise) and scale,
/// relative to the parent object.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents; keepWorldPose keeps the world position and rotation unchanged.
  void setParent(GameObject* parent, bool keepWorldPose = true);

  /// Position, rotation and scale in the world, from one walk up the parents.
  WorldPose worldPose() const;
  /// World position (world units).
  Vec3 position() const;
  void setPosition(Vec3 world);
  /// World rotation, degrees.
  float rotation() const;
  void setRotation(float worldDegrees);
  /// World scale (product of the local scales up the chain).
  Vec2 lossyScale() const;

  /// Local point of this transform to world space.
  Vec3 transformPoint(Vec3 local) const;
  /// World point to this transform's local space.
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  friend class Engine;
  friend class GameObject;
  void removeChild(GameObject* child);

  GameObject& owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

}  // namespace bh
