/*
 * Settings live in the body's own fields, and each setter also notifies the physics world while
 * record_ is set. Velocity has two homes: the world holds it while record_ is set, velocity_
 * otherwise. Nothing here writes record_; every call but onEnable tests it first, so settings can
 * change before the body is simulated.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace bh {

namespace {
// Box2D treats a zero mass as one; keep content's tiny masses tiny instead.
constexpr float kMinMass = 1e-4f;
}  // namespace

RigidBody::~RigidBody() {
  if (record_) engine().physics().detach(*this);
}

void RigidBody::onEnable() { engine().physics().attach(*this); }

void RigidBody::onDisable() {
  if (record_) engine().physics().detach(*this);
}

void RigidBody::setBodyType(BodyType type) {
  type_ = type;
  if (record_) engine().physics().bodyChanged(*this);
}

void RigidBody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (record_) engine().physics().bodyChanged(*this);
}

void RigidBody::setMass(float mass) {
  // Zero and negative masses are raised to the minimum, so setMass(0) stores 0.0001.
  mass_ = std::max(mass, kMinMass);
  if (record_) engine().physics().bodyChanged(*this);
}

void RigidBody::setBullet(bool bullet) {
  bullet_ = bullet;
  if (record_) engine().physics().bodyChanged(*this);
}

Vec2 RigidBody::velocity() const { return record_ ? engine().physics().velocity(*this) : velocity_; }

void RigidBody::setVelocity(Vec2 velocity) {
  if (record_) engine().physics().setVelocity(*this, velocity);
  else velocity_ = velocity;
}

void RigidBody::addForce(Vec2 force, ForceMode mode) {
  // Without a record the force is dropped, not kept for later as a velocity is.
  if (record_) engine().physics().addForce(*this, force, mode);
}

}  // namespace bh
