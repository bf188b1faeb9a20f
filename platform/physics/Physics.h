#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"

namespace bh {

class CircleCollider;
class Collider;
class Engine;

inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// A hit of a segment cast.
struct RaycastHit {
  Collider* collider = nullptr;
  /// Where the segment enters the shape, world units.
  Vec2 point;
  /// Unit surface normal at the point, facing the segment's start.
  Vec2 normal;
  /// Distance from the segment's start, world units.
  float distance = 0;
};

/// Where a moving circle first touches a collider.
struct CircleCastHit {
  Collider* collider = nullptr;
  /// The circle's centre at the touch, world units.
  Vec2 centre;
  /// Unit surface normal of the touched collider there, facing the circle.
  Vec2 normal;
  /// How far the centre moved before the touch, world units.
  float distance = 0;
};

/// The 2D physics world: gravity (0, -9.81) world units per second squared, named layers
/// with a collision matrix, queries, contact and tap events.
///
/// Bodies follow their Transforms. Poses are re-read from the Transforms before every
/// step and before the first query after transformsMayHaveMoved (the engine calls it
/// between the phases of a frame, and the physics world itself after each contact
/// handler), so a query sees every move made before the current phase or handler.
/// Objects that are being destroyed this frame take no part in queries, contacts or taps.
///
/// A static collider is simulated only while a dynamic body it may touch could reach it
/// within the coming step; the rest cost nothing when their parent scrolls or turns. This
/// changes no contact (each begins in the step it would have) and no query (queries see
/// every collider).
class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Index (0-31) of a named layer, defined at the next free index on first use;
  /// "Default" is 0.
  int layer(std::string_view name);
  /// Bit mask of the named layers (defining any that are new).
  uint32_t layerMask(std::initializer_list<std::string_view> names);
  /// Whether colliders on layers a and b touch (all pairs do by default); applies to
  /// contacts that already exist too.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  /// Colliders (triggers included) on the mask's layers overlapping the circle (centre and
  /// radius in world units), nearest shape centre first, ties by creation order.
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius, uint32_t mask = kAllLayers) const;
  /// Colliders containing the world point, nearest centre first, ties by creation order.
  std::vector<Collider*> overlapPoint(Vec2 point, uint32_t mask = kAllLayers) const;
  /// Every collider (triggers included) on the mask's layers that the segment enters,
  /// nearest first, ties by creation order; a shape holding the start is not reported.
  std::vector<RaycastHit> segmentCastAll(Vec2 from, Vec2 to, uint32_t mask = kAllLayers) const;
  /// The first solid collider (not a trigger) of another object that the mover's circle
  /// (its world radius, not its offset) touches while its centre moves in a straight line
  /// from `from` to `to`, as a step would meet it: only colliders the mover collides with
  /// by layers and contact layers, touched where a step reports the contact. A collider
  /// the circle already touches at `from` counts only if the move goes into it. The mover
  /// need not be enabled. Ties go to the earlier created collider.
  std::optional<CircleCastHit> circleCast(const CircleCollider& mover, Vec2 from, Vec2 to) const;

  /// One step of dt seconds: bodies whose Transform moved are moved (teleported) to it
  /// first; moving bodies write their world position back to their Transform after.
  void step(float dt);
  /// Raises the contact-begin hooks collected during the last step, in the order the
  /// contacts began: every enabled component of both objects, each told the other
  /// collider (onTriggerEnter when either is a trigger, else onCollisionEnter). A pair
  /// whose object was destroyed by an earlier handler is skipped.
  void dispatchContacts();
  /// Raises onTap on the enabled components of the nearest object under the world point
  /// that listens for taps (passive colliders, such as grid cells, let it through).
  void dispatchTap(Vec2 world);
  /// Transforms may have changed: the next query re-reads the poses first.
  void transformsMayHaveMoved();
  /// How many colliders the simulation holds now.
  size_t collidersInWorld() const;

  // Used by RigidBody and Collider.
  void attach(RigidBody& body);
  void detach(RigidBody& body);
  void bodyChanged(RigidBody& body);
  Vec2 velocity(const RigidBody& body) const;
  void setVelocity(RigidBody& body, Vec2 velocity);
  void addForce(RigidBody& body, Vec2 force, ForceMode mode);
  void attach(Collider& collider);
  void detach(Collider& collider);
  void colliderChanged(Collider& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bh
