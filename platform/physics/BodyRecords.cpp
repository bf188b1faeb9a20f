#include "platform/core/Engine.h"
#include "platform/physics/FixtureShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bh {

using detail::BodyRecord;
using detail::toB2;

namespace {
// Contacts slower than this along the normal (world units per second) do not bounce:
// low enough that a shot grazing a wall still mirrors, high enough that a bouncy body
// lying on the floor comes to rest instead of buzzing.
constexpr float kRestitutionThreshold = 0.5f;

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}
}  // namespace

BodyRecord& Physics::Impl::recordFor(GameObject& o) {
  auto it = recordOf.find(&o);
  if (it != recordOf.end()) return *it->second;
  auto r = std::make_unique<BodyRecord>();
  r->object = &o;
  r->synced = detail::worldPose(o);
  r->layer = o.layer;
  b2BodyDef def;
  def.position = toB2(r->synced.pos);
  def.angle = r->synced.rot * kDeg2Rad;
  def.fixedRotation = true;
  r->body = world.CreateBody(&def);
  r->bodyPos = r->body->GetPosition();
  r->slot = records.size();
  recordOf[&o] = r.get();
  records.push_back(std::move(r));
  indexStale = true;
  return *records.back();
}

void Physics::Impl::releaseIfEmpty(BodyRecord& r) {
  if (r.rigid || !r.fixtures.empty()) return;
  world.DestroyBody(r.body);
  recordOf.erase(r.object);
  size_t slot = r.slot;
  if (slot + 1 != records.size()) {
    records[slot] = std::move(records.back());
    records[slot]->slot = slot;
  }
  records.pop_back();
  indexStale = true;
}

void Physics::Impl::configureBody(BodyRecord& r) {
  b2Body* b = r.body;
  b2BodyType type = r.rigid ? toB2(r.rigid->bodyType()) : b2_staticBody;
  if (b->GetType() != type) {
    b->SetType(type);
    indexStale = true;  // its shapes change lists
  }
  if (type != b2_staticBody) enterWorld(r);
  b->SetGravityScale(r.rigid ? r.rigid->gravityScale() : 1.0f);
  b->SetBullet(r.rigid && r.rigid->bullet());
  applyMass(r);
}

// Box2D derives mass from fixtures whenever they or the type change; content's wins.
void Physics::Impl::applyMass(BodyRecord& r) {
  if (!r.rigid || r.body->GetType() != b2_dynamicBody) return;
  b2MassData m;
  m.mass = r.rigid->mass();
  m.center.SetZero();
  m.I = 0;
  r.body->SetMassData(&m);
}

b2Fixture* Physics::Impl::createFixture(BodyRecord& r, Collider& c) {
  detail::ScaledShape scaled(c, r.synced.scale);
  b2FixtureDef def;
  def.shape = &scaled.shape();
  def.isSensor = c.isTrigger();
  def.friction = c.material().friction;
  def.restitution = c.material().bounciness;
  def.restitutionThreshold = kRestitutionThreshold;
  def.density = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return r.body->CreateFixture(&def);
}

// Updates a fixture in place so contacts that go on touching do not begin again.
void Physics::Impl::configureFixture(BodyRecord& r, Collider& c, b2Fixture& f) {
  f.SetSensor(c.isTrigger());
  PhysicsMaterial m = c.material();
  if (f.GetFriction() != m.friction || f.GetRestitution() != m.bounciness) {
    f.SetFriction(m.friction);
    f.SetRestitution(m.bounciness);
    // Contacts mix their materials when they begin.
    for (b2ContactEdge* e = r.body->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == &f || e->contact->GetFixtureB() == &f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
  }
  bool reshaped = f.GetType() == b2Shape::e_circle
                      ? detail::writeCircle(static_cast<b2CircleShape&>(*f.GetShape()), c, r.synced.scale)
                      : detail::writeBox(static_cast<b2PolygonShape&>(*f.GetShape()), c, r.synced.scale);
  // Re-placing the body refreshes the broad-phase boxes of its fixtures.
  if (reshaped) r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
  indexStale = true;
}

void Physics::Impl::refilter(BodyRecord& r) {
  for (auto& [c, f] : r.fixtures)
    if (f) f->Refilter();
}

}  // namespace bh
