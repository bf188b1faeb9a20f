#include "platform/physics/PhysicsWorld.h"

namespace bh {

namespace {
// Whether a collider of a contact event still takes part.
bool present(const Collider* c) { return c && c->alive() && !c->gameObject()->destroying(); }
}  // namespace

Physics::Impl::Impl(Engine& e) : engine(e) {
  collides.fill(kAllLayers);
  // Nothing in play rests long enough to sleep, and a sleeping body would miss a static
  // body moved onto it.
  world.SetAllowSleeping(false);
  world.SetContactListener(this);
  world.SetContactFilter(this);
}

bool Physics::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return meet(*detail::colliderOf(a), *detail::colliderOf(b));
}

// Box2D is locked here: only collect.
void Physics::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  events.push_back({detail::colliderOf(a), detail::colliderOf(b), a->IsSensor() || b->IsSensor()});
}

void Physics::Impl::raise(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
  if (!present(self.get()) || !present(other.get())) return;
  GameObject* o = self->gameObject();
  size_t n = o->components().size();  // handlers may add components
  for (size_t i = 0; i < n; ++i) {
    if (!present(self.get()) || !present(other.get())) return;
    Component* c = o->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) c->onTriggerEnter(*other);
    else c->onCollisionEnter(*other);
    posesDirty = true;
  }
}

}  // namespace bh
