#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldIndex.h"
#include "platform/physics/RigidBody.h"

namespace bh {

namespace {
constexpr int kMaxLayers = 32;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Contacts slower than this along the normal (world units per second) do not bounce:
// low enough that a shot grazing a wall still mirrors, high enough that a bouncy body
// lying on the floor comes to rest instead of buzzing.
constexpr float kRestitutionThreshold = 0.5f;
// Box2D needs shapes of some size; a zero-sized collider still touches as a dot.
constexpr float kMinExtent = 0.001f;
// How far beyond its shapes a moving body may touch something within one step, world
// units: Box2D's cap on a step's travel and its margin around every shape.
constexpr float kStepReach = b2_maxTranslation + b2_aabbExtension;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

Collider* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

int validLayer(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : 0; }
uint32_t layerBit(int layer) { return 1u << validLayer(layer); }

// Whether a collider of a contact event still takes part.
bool present(const Collider* c) { return c && c->alive() && !c->gameObject()->destroying(); }

// World position, depth, rotation (degrees) and scale of an object.
struct Pose {
  Vec2 pos;
  float z = 0;
  float rot = 0;
  Vec2 scale{1, 1};
};

// A parent's pose with the cosine and sine of its rotation, worked out once per parent.
struct Frame {
  Pose pose;
  float cos = 1, sin = 0;
};

Pose localPose(const Transform& t) {
  return {t.localPosition.xy(), t.localPosition.z, t.localRotation,
          {t.localScale.x, t.localScale.y}};
}

Frame frameOf(const Transform& t) {
  Vec3 p = t.position();
  Pose pose{p.xy(), p.z, t.rotation(), t.lossyScale()};
  float r = pose.rot * kDeg2Rad;
  return {pose, std::cos(r), std::sin(r)};
}

// Composes as Transform does. Every pose goes through here, so an unchanged Transform
// always gives the same bits and is never mistaken for a moved one.
Pose compose(const Frame& parent, const Transform& t) {
  Pose local = localPose(t);
  const Pose& p = parent.pose;
  Vec2 v{local.pos.x * p.scale.x, local.pos.y * p.scale.y};
  Vec2 turned{v.x * parent.cos - v.y * parent.sin, v.x * parent.sin + v.y * parent.cos};
  return {p.pos + turned, p.z + local.z, p.rot + local.rot,
          {p.scale.x * local.scale.x, p.scale.y * local.scale.y}};
}

Pose worldPose(const GameObject& o) {
  const GameObject* parent = o.transform.parent();
  return parent ? compose(frameOf(parent->transform), o.transform) : localPose(o.transform);
}
}  // namespace

namespace detail {

/// The Box2D body of one object with its fixtures. A static body's colliders have no
/// fixture (nullptr) while no moving body can reach them.
struct BodyRecord {
  GameObject* object = nullptr;
  b2Body* body = nullptr;
  RigidBody* rigid = nullptr;  // the object's simulated RigidBody, if any
  std::vector<std::pair<Collider*, b2Fixture*>> fixtures;
  Pose synced;     // the Transform's pose when the body was last put on it
  b2Vec2 bodyPos;  // where the body was then
  int layer = 0;   // the object's layer the filtering last saw
  size_t slot = 0;  // index in Impl::records

  b2Fixture* fixtureOf(const Collider& c) const {
    for (auto& [collider, fixture] : fixtures)
      if (collider == &c) return fixture;
    return nullptr;
  }
};

}  // namespace detail

using detail::BodyRecord;

namespace {
bool samePlace(const Pose& a, const Pose& b) { return a.pos == b.pos && a.rot == b.rot; }

// Writes the collider's scaled shape into s; true when anything changed.
bool writeCircle(b2CircleShape& s, const Collider& c, Vec2 scale) {
  float k = std::max(std::abs(scale.x), std::abs(scale.y));
  float radius = std::max(std::abs(c.shape().radius) * k, kMinExtent);
  b2Vec2 centre{c.offset().x * scale.x, c.offset().y * scale.y};
  if (s.m_radius == radius && s.m_p == centre) return false;
  s.m_radius = radius;
  s.m_p = centre;
  return true;
}

bool writeBox(b2PolygonShape& s, const Collider& c, Vec2 scale) {
  Vec2 size = c.shape().size;
  float hx = std::max(std::abs(size.x * scale.x) * 0.5f, kMinExtent);
  float hy = std::max(std::abs(size.y * scale.y) * 0.5f, kMinExtent);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, {c.offset().x * scale.x, c.offset().y * scale.y}, 0);
  bool same = s.m_count == 4 && s.m_centroid == box.m_centroid &&
              std::equal(box.m_vertices, box.m_vertices + 4, s.m_vertices);
  if (same) return false;
  s = box;
  return true;
}

// A collider's shape as its fixture holds it, scaled by its object's world scale.
struct ScaledShape {
  b2CircleShape circle;
  b2PolygonShape box;
  bool isCircle = true;

  ScaledShape(const Collider& c, Vec2 scale) : isCircle(c.shape().circle) {
    if (isCircle) writeCircle(circle, c, scale);
    else writeBox(box, c, scale);
  }
  const b2Shape& shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : box; }
};

IndexedShape indexedShape(const b2Shape& shape, const b2Transform& xf, Collider* c) {
  IndexedShape s;
  s.collider = c;
  s.object = c->gameObject();
  s.order = c->id();
  if (shape.GetType() == b2Shape::e_circle) {
    auto& circle = static_cast<const b2CircleShape&>(shape);
    s.centre = fromB2(b2Mul(xf, circle.m_p));
    s.radius = circle.m_radius;
    s.lo = s.centre - Vec2{s.radius, s.radius};
    s.hi = s.centre + Vec2{s.radius, s.radius};
    return s;
  }
  auto& box = static_cast<const b2PolygonShape&>(shape);
  s.box = true;
  s.centre = fromB2(b2Mul(xf, box.m_centroid));
  s.axis = {xf.q.c, xf.q.s};
  s.half = fromB2(box.m_vertices[2] - box.m_centroid);
  Vec2 reach{std::abs(xf.q.c) * s.half.x + std::abs(xf.q.s) * s.half.y,
             std::abs(xf.q.s) * s.half.x + std::abs(xf.q.c) * s.half.y};
  s.lo = s.centre - reach;
  s.hi = s.centre + reach;
  return s;
}

// The part of a cast's travel, world units, that one look into the index covers: a long
// cast reads only the index cells along its way.
constexpr float kCastChunk = 2.0f;

struct SweepHit {
  float distance;
  Vec2 normal;
};

// A circle of radius r moving from p along the unit vector d, up to `length`, against the
// circle of radius r around c.
std::optional<SweepHit> sweepIntoCircle(Vec2 p, Vec2 d, float length, Vec2 c, float r) {
  Vec2 m = p - c;
  float b = dot(m, d);
  float k = m.sqrLength() - r * r;
  if (k <= 0) {
    Vec2 out = m.sqrLength() > 0 ? m.normalized() : -d;
    if (dot(d, out) < 0) return SweepHit{0, out};
    return std::nullopt;
  }
  if (b > 0) return std::nullopt;
  float disc = b * b - k;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > length) return std::nullopt;
  return SweepHit{t, (p + d * t - c) / r};
}

// Entry of the ray p + t d into the box [lo, hi] within [0, length], with the face normal.
std::optional<SweepHit> sweepIntoBox(Vec2 p, Vec2 d, float length, Vec2 lo, Vec2 hi) {
  float enter = 0, leave = length;
  Vec2 normal;
  const float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(ds[axis]) < 1e-12f) {
      if (ps[axis] < los[axis] || ps[axis] > his[axis]) return std::nullopt;
      continue;
    }
    float t0 = (los[axis] - ps[axis]) / ds[axis], t1 = (his[axis] - ps[axis]) / ds[axis];
    float side = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      side = 1;
    }
    if (t0 > enter) {
      enter = t0;
      normal = axis == 0 ? Vec2{side, 0} : Vec2{0, side};
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return SweepHit{enter, normal};
}

// The same against a box of half extents h centred on the origin, rounded by r: two
// stretched boxes and four corner circles. p lies outside it.
std::optional<SweepHit> sweepIntoRoundedBox(Vec2 p, Vec2 d, float length, Vec2 h, float r) {
  std::optional<SweepHit> best;
  auto keep = [&](std::optional<SweepHit> t) {
    if (t && (!best || t->distance < best->distance)) best = t;
  };
  keep(sweepIntoBox(p, d, length, {-h.x - r, -h.y}, {h.x + r, h.y}));
  keep(sweepIntoBox(p, d, length, {-h.x, -h.y - r}, {h.x, h.y + r}));
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}})
    keep(sweepIntoCircle(p, d, length, corner, r));
  return best;
}

// A moving circle against one indexed shape; boxes carry Box2D's skin.
std::optional<SweepHit> sweep(const IndexedShape& s, Vec2 p, Vec2 d, float length, float radius) {
  if (!s.box) return sweepIntoCircle(p, d, length, s.centre, s.radius + radius);
  float r = radius + b2_polygonRadius;
  Vec2 perp{-s.axis.y, s.axis.x};
  auto local = [&](Vec2 v) { return Vec2{dot(v, s.axis), dot(v, perp)}; };
  Vec2 lp = local(p - s.centre), ld = local(d);
  Vec2 outside{lp.x - std::clamp(lp.x, -s.half.x, s.half.x),
               lp.y - std::clamp(lp.y, -s.half.y, s.half.y)};
  std::optional<SweepHit> t;
  if (outside.sqrLength() <= r * r) {
    Vec2 out = outside.sqrLength() > 0 ? outside.normalized() : -ld;
    if (dot(ld, out) < 0) t = SweepHit{0, out};
  } else {
    t = sweepIntoRoundedBox(lp, ld, length, s.half, r);
  }
  if (t) t->normal = s.axis * t->normal.x + perp * t->normal.y;
  return t;
}

// One hit of a query. Sorting compares one integer: the distance (squared, or the
// segment fraction; never negative, so its bits order as the value does), then the low
// half of the creation order; the full order settles the practically impossible rest.
struct Found {
  uint64_t key;
  uint32_t item;
};

uint64_t sortKey(float distance, uint64_t order) {
  uint32_t bits;
  std::memcpy(&bits, &distance, sizeof bits);
  return uint64_t(bits) << 32 | uint32_t(order);
}
}  // namespace

struct Physics::Impl : b2ContactListener, b2ContactFilter, b2RayCastCallback {
  struct ContactEvent {
    Ref<Collider> a, b;
    bool trigger;
  };

  Engine& engine;
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<BodyRecord>> records;
  std::unordered_map<const GameObject*, BodyRecord*> recordOf;
  std::vector<std::string> layerNames{"Default"};
  std::array<uint32_t, kMaxLayers> collides;
  std::vector<ContactEvent> events, dispatching;
  bool posesDirty = false;
  bool indexStale = true;
  bool movingStale = false;  // only shapes of moving bodies moved
  PhysicsWorldIndex index;
  // Where a moving body may touch something within the coming step.
  struct Reach {
    const BodyRecord* mover;
    Vec2 lo, hi;
  };
  // The moving bodies whose colliders may meet the same layers: a falling cluster never
  // looks at the resting balls it falls through.
  struct ReachGroup {
    uint32_t layers;
    std::vector<Reach> reaches;
  };
  std::vector<ReachGroup> reachGroups;
  // Parents seen during one pose sync: the cells and balls of a board share one.
  static constexpr size_t kMaxParentFrames = 32;
  std::vector<std::pair<const GameObject*, Frame>> parentFrames;
  // Query scratch, kept to avoid allocating per query.
  std::vector<Found> found;
  std::vector<std::pair<Collider*, uint64_t>> foundColliders;  // with their creation order
  std::vector<RaycastHit> rayHits;
  uint32_t rayMask = kAllLayers;
  float rayLength = 0;

  explicit Impl(Engine& e) : engine(e) {
    collides.fill(kAllLayers);
    // Nothing in play rests long enough to sleep, and a sleeping body would miss a static
    // body moved onto it.
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  // ------------------------------------------------------------ Box2D callbacks

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return meet(*colliderOf(a), *colliderOf(b));
  }

  bool meet(const Collider& a, const Collider& b) const {
    uint32_t la = layerBit(a.gameObject()->layer), lb = layerBit(b.gameObject()->layer);
    return (collides[validLayer(a.gameObject()->layer)] & lb) && (a.contactLayers() & lb) &&
           (b.contactLayers() & la);
  }

  // Box2D is locked here: only collect.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    events.push_back({colliderOf(a), colliderOf(b), a->IsSensor() || b->IsSensor()});
  }

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider* c = colliderOf(f);
    if (!accepts(*c->gameObject(), rayMask)) return -1;
    found.push_back({sortKey(fraction, c->id()), uint32_t(rayHits.size())});
    rayHits.push_back({c, fromB2(point), fromB2(normal), fraction * rayLength});
    return 1;  // keep going: every hit is wanted
  }

  // ------------------------------------------------------------ records

  BodyRecord& recordFor(GameObject& o) {
    auto it = recordOf.find(&o);
    if (it != recordOf.end()) return *it->second;
    auto r = std::make_unique<BodyRecord>();
    r->object = &o;
    r->synced = worldPose(o);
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

  void releaseIfEmpty(BodyRecord& r) {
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

  void configureBody(BodyRecord& r) {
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
  void applyMass(BodyRecord& r) {
    if (!r.rigid || r.body->GetType() != b2_dynamicBody) return;
    b2MassData m;
    m.mass = r.rigid->mass();
    m.center.SetZero();
    m.I = 0;
    r.body->SetMassData(&m);
  }

  // ------------------------------------------------------------ fixtures

  b2Fixture* createFixture(BodyRecord& r, Collider& c) {
    ScaledShape scaled(c, r.synced.scale);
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

  // ------------------------------------------------------------ in and out of Box2D

  // Box2D moves every fixture of a moved body, one broad-phase proxy each, so a board of
  // resting shapes under a turning parent would cost hundreds of proxy moves a step.
  // Static shapes therefore join the Box2D world only while a moving body could touch
  // them within the coming step, and leave it when none can: each contact begins in the
  // step it would have begun in had they always been there, and queries see them either way.
  void enterWorld(BodyRecord& r) {
    for (auto& [c, f] : r.fixtures)
      if (!f) f = createFixture(r, *c);
  }

  void leaveWorld(BodyRecord& r) {
    for (auto& [c, f] : r.fixtures)
      if (f) {
        r.body->DestroyFixture(f);
        f = nullptr;
      }
  }

  void settle() {
    for (ReachGroup& g : reachGroups) g.reaches.clear();
    for (auto& r : records)
      if (r->body->GetType() == b2_dynamicBody && !r->fixtures.empty()) groupFor(layersMet(*r)).push_back(reachOf(*r));
    for (auto& rp : records) {
      BodyRecord& r = *rp;
      if (r.body->GetType() != b2_staticBody) continue;
      if (reachable(r)) enterWorld(r);
      else leaveWorld(r);
    }
  }

  Reach reachOf(const BodyRecord& mover) const {
    b2AABB box = mover.fixtures.front().second->GetAABB(0);
    for (auto& [c, f] : mover.fixtures) box.Combine(f->GetAABB(0));
    Vec2 step{kStepReach, kStepReach};
    return {&mover, fromB2(box.lowerBound) - step, fromB2(box.upperBound) + step};
  }

  std::vector<Reach>& groupFor(uint32_t layers) {
    for (ReachGroup& g : reachGroups)
      if (g.layers == layers) return g.reaches;
    reachGroups.push_back({layers, {}});
    return reachGroups.back().reaches;
  }

  // The layers one of the body's colliders may touch.
  uint32_t layersMet(const BodyRecord& r) const {
    uint32_t layers = 0;
    for (auto& [c, f] : r.fixtures) layers |= collides[validLayer(c->gameObject()->layer)] & c->contactLayers();
    return layers;
  }

  bool reachable(const BodyRecord& r) const {
    if (r.fixtures.empty()) return false;
    uint32_t layer = layerBit(r.object->layer);
    Vec2 at = fromB2(r.body->GetPosition());
    float extent = -1;
    for (const ReachGroup& g : reachGroups) {
      if (!(g.layers & layer)) continue;
      for (const Reach& reach : g.reaches) {
        if (extent < 0) extent = extentOf(r);
        bool near = at.x + extent >= reach.lo.x && at.x - extent <= reach.hi.x &&
                    at.y + extent >= reach.lo.y && at.y - extent <= reach.hi.y;
        if (near && canMeet(*reach.mover, r)) return true;
      }
    }
    return false;
  }

  bool canMeet(const BodyRecord& a, const BodyRecord& b) const {
    for (auto& [ca, fa] : a.fixtures)
      for (auto& [cb, fb] : b.fixtures)
        if (meet(*ca, *cb)) return true;
    return false;
  }

  // How far the record's shapes reach from its body's origin, world units.
  static float extentOf(const BodyRecord& r) {
    Vec2 scale{std::abs(r.synced.scale.x), std::abs(r.synced.scale.y)};
    float extent = 0;
    for (auto& [c, f] : r.fixtures) {
      Collider::Shape shape = c->shape();
      Vec2 offset{c->offset().x * scale.x, c->offset().y * scale.y};
      float size = shape.circle ? std::abs(shape.radius) * std::max(scale.x, scale.y)
                                : Vec2{shape.size.x * scale.x, shape.size.y * scale.y}.length() * 0.5f + b2_polygonRadius;
      extent = std::max(extent, offset.length() + std::max(size, kMinExtent));
    }
    return extent;
  }

  // Updates a fixture in place so contacts that go on touching do not begin again.
  void configureFixture(BodyRecord& r, Collider& c, b2Fixture& f) {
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
                        ? writeCircle(static_cast<b2CircleShape&>(*f.GetShape()), c, r.synced.scale)
                        : writeBox(static_cast<b2PolygonShape&>(*f.GetShape()), c, r.synced.scale);
    // Re-placing the body refreshes the broad-phase boxes of its fixtures.
    if (reshaped) r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
    indexStale = true;
  }

  void refilter(BodyRecord& r) {
    for (auto& [c, f] : r.fixtures)
      if (f) f->Refilter();
  }

  // ------------------------------------------------------------ poses

  Frame parentFrame(const GameObject& parent) {
    for (auto it = parentFrames.rbegin(); it != parentFrames.rend(); ++it)
      if (it->first == &parent) return it->second;
    Frame f = frameOf(parent.transform);
    if (parentFrames.size() < kMaxParentFrames) parentFrames.emplace_back(&parent, f);
    return f;
  }

  // Puts every body whose Transform moved on its new pose (no Box2D call otherwise).
  void syncPoses() {
    posesDirty = false;
    parentFrames.clear();
    for (auto& rp : records) {
      BodyRecord& r = *rp;
      const GameObject* parent = r.object->transform.parent();
      Pose p = parent ? compose(parentFrame(*parent), r.object->transform)
                      : localPose(r.object->transform);
      if (!samePlace(p, r.synced)) {
        r.body->SetTransform(toB2(p.pos), p.rot * kDeg2Rad);
        r.bodyPos = r.body->GetPosition();
        (moving(r) ? movingStale : indexStale) = true;
      }
      bool rescaled = p.scale != r.synced.scale;
      r.synced = p;
      if (rescaled) {
        for (auto& [c, f] : r.fixtures)
          if (f) configureFixture(r, *c, *f);
        indexStale = true;
      }
      if (r.object->layer != r.layer) {
        r.layer = r.object->layer;
        refilter(r);
        indexStale = true;
      }
    }
  }

  void writeBack() {
    bool moved = false;
    for (auto& rp : records) {
      BodyRecord& r = *rp;
      if (r.body->GetType() == b2_staticBody || r.body->GetPosition() == r.bodyPos) continue;
      r.bodyPos = r.body->GetPosition();
      r.object->transform.setPosition({fromB2(r.bodyPos), r.synced.z});
      r.synced = worldPose(*r.object);
      moved = true;
    }
    // Objects under a moved body have moved too.
    if (moved) posesDirty = movingStale = true;
  }

  static bool moving(const BodyRecord& r) { return r.body->GetType() != b2_staticBody; }

  // ------------------------------------------------------------ queries

  void prepareQuery() {
    if (posesDirty) syncPoses();
    if (indexStale) {
      index.clear();
      for (auto& r : records)
        if (!moving(*r))
          for (auto& [c, f] : r->fixtures) index.add(shapeOf(*r, c, f));
      index.build();
    } else if (movingStale) {
      index.clearMoving();
    } else {
      return;
    }
    for (auto& r : records)
      if (moving(*r))
        for (auto& [c, f] : r->fixtures) index.addMoving(shapeOf(*r, c, f));
    indexStale = movingStale = false;
  }

  // A collider outside Box2D has the shape its fixture would have.
  static IndexedShape shapeOf(const BodyRecord& r, Collider* c, const b2Fixture* f) {
    const b2Transform& xf = r.body->GetTransform();
    if (f) return indexedShape(*f->GetShape(), xf, c);
    return indexedShape(ScaledShape(*c, r.synced.scale).shape(), xf, c);
  }

  // Nearest first, ties by creation order.
  template <class Order>
  void sortFound(Order orderOf) {
    std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
      return a.key != b.key ? a.key < b.key : orderOf(a.item) < orderOf(b.item);
    });
  }

  static bool accepts(const GameObject& o, uint32_t mask) {
    return (mask == kAllLayers || (layerBit(o.layer) & mask)) && !o.destroying();
  }

  std::vector<Collider*> overlap(Vec2 centre, float radius, uint32_t mask) {
    prepareQuery();
    radius = std::max(radius, 0.0f);
    found.clear();
    foundColliders.clear();
    Vec2 reach{radius, radius};
    index.forEachNear(centre - reach, centre + reach, [&](const IndexedShape& s) {
      if (!s.overlapsCircle(centre, radius) || !accepts(*s.object, mask)) return;
      found.push_back({sortKey((s.centre - centre).sqrLength(), s.order), uint32_t(foundColliders.size())});
      foundColliders.emplace_back(s.collider, s.order);
    });
    sortFound([&](uint32_t i) { return foundColliders[i].second; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(foundColliders[f.item].first);
    return out;
  }

  // Only colliders of objects that listen for taps are looked at, without the index: a
  // press on a board that just scrolled does not rebuild it for the cells under the finger.
  Collider* tapListenerAt(Vec2 point) {
    if (posesDirty) syncPoses();
    Collider* best = nullptr;
    uint64_t bestKey = 0, bestOrder = 0;
    for (auto& r : records) {
      if (r->object->destroying() || !r->object->handlesTaps()) continue;
      for (auto& [c, f] : r->fixtures) {
        IndexedShape s = shapeOf(*r, c, f);
        if (!s.overlapsCircle(point, 0)) continue;
        uint64_t key = sortKey((s.centre - point).sqrLength(), s.order);
        if (best && (key > bestKey || (key == bestKey && s.order > bestOrder))) continue;
        best = c;
        bestKey = key;
        bestOrder = s.order;
      }
    }
    return best;
  }

  std::optional<CircleCastHit> circleCast(const CircleCollider& mover, Vec2 from, Vec2 to) {
    float length = distance(from, to);
    if (!(length > 0)) return std::nullopt;
    prepareQuery();
    Vec2 d = (to - from) / length;
    Vec2 scale = mover.transform().lossyScale();
    float radius = std::abs(mover.radius()) * std::max(std::abs(scale.x), std::abs(scale.y));
    float reach = radius + b2_polygonRadius;
    std::optional<CircleCastHit> best;
    uint64_t bestOrder = 0;
    for (float begin = 0; begin < length;) {
      float end = std::min(begin + kCastChunk, length);
      Vec2 a = from + d * begin, b = from + d * end;
      Vec2 lo{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach};
      Vec2 hi{std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach};
      index.forEachNear(lo, hi, [&](const IndexedShape& s) {
        if (s.object == mover.gameObject() || s.collider->isTrigger() || s.object->destroying() ||
            !meet(mover, *s.collider))
          return;
        std::optional<SweepHit> t = sweep(s, from, d, length, radius);
        if (!t) return;
        bool nearer = !best || t->distance < best->distance ||
                      (t->distance == best->distance && s.order < bestOrder);
        if (!nearer) return;
        best = CircleCastHit{s.collider, from + d * t->distance, t->normal, t->distance};
        bestOrder = s.order;
      });
      if (best && best->distance <= end) break;
      begin = end;
    }
    return best;
  }

  // ------------------------------------------------------------ events

  void raise(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger) {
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
};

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
  auto& names = impl_->layerNames;
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return int(it - names.begin());
  if (names.size() == kMaxLayers) {
    impl_->engine.log("physics: no free layer for \"" + std::string(name) +
                      "\" (all 32 are named); it shares \"Default\"");
    return 0;
  }
  names.emplace_back(name);
  return int(names.size()) - 1;
}

uint32_t Physics::layerMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) mask |= layerBit(layer(n));
  return mask;
}

void Physics::setLayersCollide(int a, int b, bool collide) {
  a = validLayer(a);
  b = validLayer(b);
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
  return (impl_->collides[validLayer(a)] >> validLayer(b)) & 1u;
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> Physics::overlapCircle(Vec2 centre, float radius, uint32_t mask) const {
  return impl_->overlap(centre, radius, mask);
}

std::vector<Collider*> Physics::overlapPoint(Vec2 point, uint32_t mask) const {
  return impl_->overlap(point, 0, mask);
}

std::vector<RaycastHit> Physics::segmentCastAll(Vec2 from, Vec2 to, uint32_t mask) const {
  Impl& w = *impl_;
  float length = distance(from, to);
  if (!(length > 0)) return {};  // Box2D refuses an empty segment
  w.prepareQuery();
  // Box2D casts the ray: every static shape joins it until the next step.
  for (auto& r : w.records) w.enterWorld(*r);
  w.found.clear();
  w.rayHits.clear();
  w.rayMask = mask;
  w.rayLength = length;
  w.world.RayCast(&w, toB2(from), toB2(to));
  w.sortFound([&](uint32_t i) { return w.rayHits[i].collider->id(); });
  std::vector<RaycastHit> out;
  out.reserve(w.found.size());
  for (const Found& f : w.found) out.push_back(w.rayHits[f.item]);
  return out;
}

std::optional<CircleCastHit> Physics::circleCast(const CircleCollider& mover, Vec2 from,
                                                Vec2 to) const {
  return impl_->circleCast(mover, from, to);
}

// ---------------------------------------------------------------- stepping and events

void Physics::step(float dt) {
  Impl& w = *impl_;
  w.syncPoses();
  w.settle();
  w.events.clear();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.writeBack();
}

void Physics::dispatchContacts() {
  Impl& w = *impl_;
  w.dispatching.clear();
  w.dispatching.swap(w.events);
  for (const auto& e : w.dispatching) {
    w.raise(e.a, e.b, e.trigger);
    w.raise(e.b, e.a, e.trigger);
  }
  w.dispatching.clear();
}

void Physics::dispatchTap(Vec2 world) {
  // Grid cells and other passive colliders cover the screen; the tap goes to the
  // nearest object that listens for taps.
  Collider* listener = impl_->tapListenerAt(world);
  if (!listener) return;
  GameObject* o = listener->gameObject();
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
  for (auto& r : impl_->records)
    for (auto& [c, f] : r->fixtures) n += f ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- bodies

void Physics::attach(RigidBody& body) {
  BodyRecord& r = impl_->recordFor(*body.gameObject());
  if (r.rigid) {
    impl_->engine.log("physics: \"" + body.gameObject()->name +
                      "\" has a second RigidBody; only the first one moves it");
    return;
  }
  r.rigid = &body;
  body.record_ = &r;
  impl_->configureBody(r);
  r.body->SetLinearVelocity(toB2(body.velocity_));
}

void Physics::detach(RigidBody& body) {
  BodyRecord& r = *body.record_;
  body.velocity_ = fromB2(r.body->GetLinearVelocity());
  body.record_ = nullptr;
  r.rigid = nullptr;
  impl_->configureBody(r);
  impl_->releaseIfEmpty(r);
}

void Physics::bodyChanged(RigidBody& body) { impl_->configureBody(*body.record_); }

Vec2 Physics::velocity(const RigidBody& body) const {
  return fromB2(body.record_->body->GetLinearVelocity());
}

void Physics::setVelocity(RigidBody& body, Vec2 velocity) {
  body.record_->body->SetLinearVelocity(toB2(velocity));
}

void Physics::addForce(RigidBody& body, Vec2 force, ForceMode mode) {
  b2Body* b = body.record_->body;
  // Box2D adds force * dt / mass to the velocity in the next step and then forgets it.
  if (mode == ForceMode::Force) b->ApplyForceToCenter(toB2(force), true);
  else b->ApplyLinearImpulseToCenter(toB2(force), true);
}

// ---------------------------------------------------------------- colliders

void Physics::attach(Collider& collider) {
  BodyRecord& r = impl_->recordFor(*collider.gameObject());
  // A static body's new collider joins Box2D at the next step if a moving body is near.
  bool inWorld = r.body->GetType() != b2_staticBody;
  r.fixtures.emplace_back(&collider, inWorld ? impl_->createFixture(r, collider) : nullptr);
  collider.record_ = &r;
  impl_->indexStale = true;
  impl_->applyMass(r);
}

void Physics::detach(Collider& collider) {
  BodyRecord& r = *collider.record_;
  collider.record_ = nullptr;
  b2Fixture* f = r.fixtureOf(collider);
  std::erase_if(r.fixtures, [&](const auto& e) { return e.first == &collider; });
  if (f) r.body->DestroyFixture(f);
  impl_->indexStale = true;
  impl_->applyMass(r);
  impl_->releaseIfEmpty(r);
}

void Physics::colliderChanged(Collider& collider) {
  BodyRecord& r = *collider.record_;
  impl_->indexStale = true;
  b2Fixture* f = r.fixtureOf(collider);
  if (!f) return;
  impl_->configureFixture(r, collider, *f);
  // Its contact layers may have changed.
  f->Refilter();
}

}  // namespace bh
