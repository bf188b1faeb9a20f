#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace bh {

class Collider;
class Engine;

inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// A hit of a segment cast.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  /// Distance from the segment's start, world units.
  float distance = 0;
};

/// The 2D physics world (gravity (0, -9.81)).
class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();

  /// Index of a named layer, defined at the next free index on first use.
  int layer(std::string_view name);
  /// Bit mask of the named layers.
  uint32_t layerMask(std::initializer_list<std::string_view> names);
  /// Whether colliders on layers a and b touch (all pairs do by default).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  /// Colliders (triggers included) overlapping the circle, nearest centre first,
  /// ties by creation order.
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius, uint32_t mask = kAllLayers) const;
  /// Colliders containing the point, nearest centre first.
  std::vector<Collider*> overlapPoint(Vec2 point, uint32_t mask = kAllLayers) const;
  /// Every collider the segment crosses, nearest first.
  std::vector<RaycastHit> segmentCastAll(Vec2 from, Vec2 to, uint32_t mask = kAllLayers) const;

  /// One step of dt seconds (static bodies follow their transforms first, dynamic
  /// bodies write their pose back after).
  void step(float dt);
  /// Raises the contact-begin hooks collected during the last step.
  void dispatchContacts();
  /// Raises onTap on the object of the collider under the world point, if any.
  void dispatchTap(Vec2 world);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bh
