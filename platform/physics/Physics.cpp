/*
 * Runs the 2D physics world for the engine: arguments are checked by assertion and the work goes
 * to Impl, which holds the Box2D world, the body records and the query index. A RigidBody or
 * Collider takes part between attach and detach, when its record_ points at the record its
 * GameObject's components share. Changes to poses and shapes mostly just set posesDirty or
 * indexStale, and the next query catches up. step collects contact events and dispatchContacts
 * raises them later, so handlers run while Box2D is unlocked.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/FixtureShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

using detail::BodyRecord;
using detail::fromB2;
using detail::toB2;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Called only from assertions, so builds with NDEBUG leave both helpers unused.
[[maybe_unused]] bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
[[maybe_unused]] bool isLayer(int layer) { return layer >= 0 && layer < detail::kMaxLayers; }
}  // namespace

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

Physics::~Physics() {
  // Components that outlive the world must not reach into it.
  for (auto& r : impl_->records) {
    if (r->rigid) r->rigid->record_ = nullptr;
    for (auto& [c, f] : r->fixtures) c->record_ = nullptr;
  }
}

// ---------------------------------------------------------------- layers

int Physics::layer(std::string_view name) {
  // A layer's index is its position in this list, so names must never be removed or reordered.
  auto& names = impl_->layerNames;
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return int(it - names.begin());
  if (names.size() == detail::kMaxLayers) {
    impl_->engine.log("physics: no free layer for \"" + std::string(name) +
                      "\" (all 32 are named); it shares \"Default\"");
    return 0;
  }
  names.emplace_back(name);
  return int(names.size()) - 1;
}

uint32_t Physics::layerMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) mask |= detail::layerBit(layer(n));
  return mask;
}

// The matrix is kept symmetric because Impl::meet reads only the first collider's row. For layers
// 1 and 3, row 1 gets bit 3 (value 8) and row 3 gets bit 1 (value 2).
void Physics::setLayersCollide(int a, int b, bool collide) {
  assert(isLayer(a) && isLayer(b) && "layer index out of range");
  // Without assertions an index outside 0-31 falls back to layer 0, which keeps the array access
  // and the shifts in range.
  a = detail::validLayer(a);
  b = detail::validLayer(b);
  auto& m = impl_->collides;
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  for (auto& r : impl_->records) impl_->refilter(*r);
}

bool Physics::layersCollide(int a, int b) const {
  assert(isLayer(a) && isLayer(b) && "layer index out of range");
  return (impl_->collides[detail::validLayer(a)] >> detail::validLayer(b)) & 1u;
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> Physics::overlapCircle(Vec2 centre, float radius, uint32_t mask) const {
  assert(finite(centre) && std::isfinite(radius) && "query circle is not finite");
  return impl_->overlap(centre, radius, mask);
}

std::vector<Collider*> Physics::overlapPoint(Vec2 point, uint32_t mask) const {
  assert(finite(point) && "query point is not finite");
  // Radius 0 turns the circle test into a point test.
  return impl_->overlap(point, 0, mask);
}

std::vector<RaycastHit> Physics::segmentCastAll(Vec2 from, Vec2 to, uint32_t mask) const {
  assert(finite(from) && finite(to) && "segment is not finite");
  return impl_->segmentCastAll(from, to, mask);
}

std::optional<CircleCastHit> Physics::circleCast(const CircleCollider& mover, Vec2 from,
                                                Vec2 to) const {
  assert(finite(from) && finite(to) && "cast is not finite");
  return impl_->circleCast(mover, from, to);
}

// ---------------------------------------------------------------- stepping and events

void Physics::step(float dt) {
  assert(std::isfinite(dt) && dt >= 0 && "step time must be finite and not negative");
  Impl& w = *impl_;
  // Order matters: moved Transforms reach their bodies first, so settle and Step work from current
  // poses. Events are cleared just before Step fills them, so any not dispatched since the last
  // step are dropped. Results go back to the Transforms last.
  w.syncPoses();
  w.settle();
  w.events.clear();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.writeBack();
}

void Physics::dispatchContacts() {
  Impl& w = *impl_;
  w.dispatching.clear();
  // Handlers run over a separate list, so a step taken inside one cannot change the events being
  // looped over. Swapping also keeps both vectors' storage for reuse.
  w.dispatching.swap(w.events);
  for (const auto& e : w.dispatching) {
    w.raise(e.a, e.b, e.trigger);
    // raise checks both colliders again, so nothing happens here if the first side's handler
    // destroyed either object.
    w.raise(e.b, e.a, e.trigger);
  }
  w.dispatching.clear();
}

void Physics::dispatchTap(Vec2 world) {
  assert(finite(world) && "tap point is not finite");
  // Grid cells and other passive colliders cover the screen; the tap goes to the
  // nearest object that listens for taps.
  Collider* listener = impl_->tapListenerAt(world);
  if (!listener) return;
  GameObject* o = listener->gameObject();
  // The count is taken before any handler runs: components added by onTap miss this tap, and
  // indexing stays valid if the list grows.
  size_t n = o->components().size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = o->components()[i].get();
    if (c->isActiveAndEnabled()) c->onTap();
  }
  impl_->posesDirty = true;
}

void Physics::transformsMayHaveMoved() { impl_->posesDirty = true; }

size_t Physics::collidersInWorld() const {
  size_t n = 0;
  // A null fixture marks a static collider currently held outside Box2D.
  for (auto& r : impl_->records)
    for (auto& [c, f] : r->fixtures) n += f ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- bodies

void Physics::attach(RigidBody& body) {
  assert(!body.record_ && "body is attached already");
  BodyRecord& r = impl_->recordFor(*body.gameObject());
  if (r.rigid) {
    impl_->engine.log("physics: \"" + body.gameObject()->name +
                      "\" has a second RigidBody; only the first one moves it");
    // The extra body keeps a null record_ and the record keeps its first one.
    return;
  }
  r.rigid = &body;
  body.record_ = &r;
  impl_->configureBody(r);
  // Box2D ignores a velocity set on a static body, so this follows configureBody.
  r.body->SetLinearVelocity(toB2(body.velocity_));
}

void Physics::detach(RigidBody& body) {
  assert(body.record_ && "body is not attached");
  BodyRecord& r = *body.record_;
  // Read before the body is reconfigured without its RigidBody, since Box2D zeroes the velocity of
  // a body turned static. attach hands the saved value back.
  body.velocity_ = fromB2(r.body->GetLinearVelocity());
  body.record_ = nullptr;
  r.rigid = nullptr;
  impl_->configureBody(r);
  // Comes last because r may be gone afterwards.
  impl_->releaseIfEmpty(r);
}

void Physics::bodyChanged(RigidBody& body) {
  assert(body.record_ && "body is not attached");
  impl_->configureBody(*body.record_);
}

Vec2 Physics::velocity(const RigidBody& body) const {
  assert(body.record_ && "body is not attached");
  return fromB2(body.record_->body->GetLinearVelocity());
}

void Physics::setVelocity(RigidBody& body, Vec2 velocity) {
  assert(body.record_ && "body is not attached");
  assert(finite(velocity) && "velocity is not finite");
  body.record_->body->SetLinearVelocity(toB2(velocity));
}

// Force acts over the next step, an impulse at once. With mass 2 and dt 0.02, a value of 10 adds
// 0.1 to the speed as a force but 5 as an impulse.
void Physics::addForce(RigidBody& body, Vec2 force, ForceMode mode) {
  assert(body.record_ && "body is not attached");
  assert(finite(force) && "force is not finite");
  b2Body* b = body.record_->body;
  // Box2D adds force * dt / mass to the velocity in the next step and then forgets it.
  if (mode == ForceMode::Force) b->ApplyForceToCenter(toB2(force), true);
  else b->ApplyLinearImpulseToCenter(toB2(force), true);
}

// ---------------------------------------------------------------- colliders

void Physics::attach(Collider& collider) {
  assert(!collider.record_ && "collider is attached already");
  BodyRecord& r = impl_->recordFor(*collider.gameObject());
  // A static body's new collider joins Box2D at the next step if a moving body is near.
  bool inWorld = r.body->GetType() != b2_staticBody;
  r.fixtures.emplace_back(&collider, inWorld ? impl_->createFixture(r, collider) : nullptr);
  // Drops the stored extent, which no longer fits the changed set of colliders.
  r.extent = -1;
  collider.record_ = &r;
  impl_->indexStale = true;
  impl_->applyMass(r);
}

void Physics::detach(Collider& collider) {
  assert(collider.record_ && "collider is not attached");
  BodyRecord& r = *collider.record_;
  collider.record_ = nullptr;
  // Looked up before the entry is erased, as the list is what links a collider to its fixture.
  b2Fixture* f = r.fixtureOf(collider);
  std::erase_if(r.fixtures, [&](const auto& e) { return e.first == &collider; });
  r.extent = -1;
  if (f) r.body->DestroyFixture(f);
  impl_->indexStale = true;
  // Box2D recomputes the body's mass when a fixture is destroyed, so the mass is applied after
  // that.
  impl_->applyMass(r);
  impl_->releaseIfEmpty(r);
}

void Physics::colliderChanged(Collider& collider) {
  assert(collider.record_ && "collider is not attached");
  BodyRecord& r = *collider.record_;
  // Marked before the early return: queries also see colliders without a fixture, building their
  // shape from the collider itself.
  impl_->indexStale = true;
  r.extent = -1;
  b2Fixture* f = r.fixtureOf(collider);
  if (!f) return;
  impl_->configureFixture(r, collider, *f);
  // Its contact layers may have changed.
  f->Refilter();
}

}  // namespace bh
