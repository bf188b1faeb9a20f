/*
 * Keeps an object's components and its active flag, and tells the engine when either changes.
 * Whether an object counts as active depends on its whole parent chain, so nothing is cached and
 * the chain is walked on each query.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace bh {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), transform(*this), engine_(engine) {
  // Most objects carry a handful of components; one allocation instead of several.
  components_.reserve(6);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->transform.parent())
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  // Read before the flag changes, so the two states can be compared. Under an inactive parent both
  // are false and the engine hears nothing.
  bool was = activeInHierarchy();
  active_ = active;
  hierarchyActivityMayHaveChanged(was);
}

void GameObject::hierarchyActivityMayHaveChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || destroying_) return;
  if (now) engine_.objectActivated(this);
  else engine_.objectDeactivated(this);
}

bool GameObject::handlesTaps() const {
  for (auto& c : components_)
    if ((c->hooks_ & kHookTap) && c->isActiveAndEnabled()) return true;
  return false;
}

void GameObject::keepAcrossScenes() {
  if (transform.parent()) transform.setParent(nullptr);
  keep_ = true;
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks, const void* typeKey) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  raw->typeKey_ = typeKey;
  components_.push_back(std::move(c));
  // Comes last, so the engine receives a component with its owner, hooks and key already set.
  engine_.componentAttached(raw);
}

void GameObject::markDeadWithComponents() {
  for (auto& c : components_) c->markDead();
  markDead();
}

}  // namespace bh
