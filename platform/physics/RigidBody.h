#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

namespace detail {
struct BodyRecord;
}

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

/// The physics body of its object; the object's colliders belong to it. At most one per
/// object; a new one is dynamic with gravity scale 1 and mass 1. The body follows its
/// Transform: moving the transform in code moves (teleports) the body before the next
/// step, keeping its velocity; after a step a moving body writes its world position back.
/// Bodies never rotate under physics (a ball must not spin): their rotation is always
/// the Transform's. Box2D caps speed at 2 world units per step (100 per second at 0.02 s).
class RigidBody : public Component {
 public:
  ~RigidBody() override;

  BodyType bodyType() const { return type_; }
  /// Static and kinematic bodies only move with their Transform; dynamic ones fall and
  /// collide. Making a body static stops it.
  void setBodyType(BodyType type);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// Mass in kilograms, set by content (never derived from the collider sizes); > 0.
  float mass() const { return mass_; }
  void setMass(float mass);
  /// Continuous collision against moving bodies too, so a fast shot never tunnels.
  bool bullet() const { return bullet_; }
  void setBullet(bool bullet);

  /// World units per second; zero for a static body.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  /// Force: a velocity change of force * dt / mass over the next step (dt the step in
  /// seconds). Impulse: a velocity change of force / mass at once. Only dynamic bodies
  /// that are simulated (object active, component enabled) respond.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool bullet_ = false;
  // Kept while the body is not simulated, handed to Box2D when it is.
  Vec2 velocity_;
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace bh
