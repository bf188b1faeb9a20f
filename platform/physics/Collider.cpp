/*
 * Keeps the physics world in step with colliders: enabling attaches, disabling or destruction
 * detaches, and each setter stores its value before passing the change on.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace bh {

Collider::~Collider() {
  if (record_) engine().physics().detach(*this);
}

void Collider::onEnable() { engine().physics().attach(*this); }

void Collider::onDisable() {
  if (record_) engine().physics().detach(*this);
}

void Collider::setTrigger(bool trigger) {
  trigger_ = trigger;
  settingsChanged();
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  settingsChanged();
}

void Collider::setMaterial(PhysicsMaterial material) {
  material_ = material;
  settingsChanged();
}

void Collider::setContactLayers(uint32_t mask) {
  contactLayers_ = mask;
  settingsChanged();
}

// Looked up on each call, so the answer follows the object's current components.
RigidBody* Collider::attachedBody() const { return gameObject()->getComponent<RigidBody>(); }

// Without a record the new value just stays in the collider's fields, and the physics world is not
// told.
void Collider::settingsChanged() {
  if (record_) engine().physics().colliderChanged(*this);
}

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  settingsChanged();
}

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  settingsChanged();
}

}  // namespace bh
