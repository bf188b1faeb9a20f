#pragma once
// The physics world behind Physics: private to platform/physics.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/PhysicsWorldIndex.h"

namespace bh {

namespace detail {

inline constexpr int kMaxLayers = 32;

inline int validLayer(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : 0; }
inline uint32_t layerBit(int layer) { return 1u << validLayer(layer); }

inline Collider* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

/// One hit of a query. Sorting compares one integer: the distance (squared, or the
/// segment fraction; never negative, so its bits order as the value does), then the low
/// half of the creation order; the full order settles the practically impossible rest.
struct Found {
  uint64_t key;
  uint32_t item;
};

inline uint64_t sortKey(float distance, uint64_t order) {
  uint32_t bits;
  std::memcpy(&bits, &distance, sizeof bits);
  return uint64_t(bits) << 32 | uint32_t(order);
}

}  // namespace detail

struct Physics::Impl : b2ContactListener, b2ContactFilter, b2RayCastCallback {
  using BodyRecord = detail::BodyRecord;
  using Frame = detail::Frame;
  using Found = detail::Found;

  struct ContactEvent {
    Ref<Collider> a, b;
    bool trigger;
  };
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

  Engine& engine;
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<BodyRecord>> records;
  std::unordered_map<const GameObject*, BodyRecord*> recordOf;
  std::vector<std::string> layerNames{"Default"};
  std::array<uint32_t, detail::kMaxLayers> collides;
  std::vector<ContactEvent> events, dispatching;
  bool posesDirty = false;
  bool indexStale = true;
  bool movingStale = false;  // only shapes of moving bodies moved
  PhysicsWorldIndex index;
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

  explicit Impl(Engine& e);

  // Contact filtering and events (PhysicsWorld.cpp).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void raise(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger);

  /// Whether the two colliders may touch: the layer matrix and both contact masks.
  bool meet(const Collider& a, const Collider& b) const {
    int layerA = a.gameObject()->layer;
    uint32_t la = detail::layerBit(layerA), lb = detail::layerBit(b.gameObject()->layer);
    return (collides[detail::validLayer(layerA)] & lb) && (a.contactLayers() & lb) &&
           (b.contactLayers() & la);
  }
  static bool moving(const BodyRecord& r) { return r.body->GetType() != b2_staticBody; }

  // Records and fixtures (BodyRecords.cpp).
  BodyRecord& recordFor(GameObject& o);
  void releaseIfEmpty(BodyRecord& r);
  void configureBody(BodyRecord& r);
  void applyMass(BodyRecord& r);
  b2Fixture* createFixture(BodyRecord& r, Collider& c);
  void configureFixture(BodyRecord& r, Collider& c, b2Fixture& f);
  void refilter(BodyRecord& r);

  // Static shapes in and out of Box2D (StaticReach.cpp).
  void enterWorld(BodyRecord& r);
  void leaveWorld(BodyRecord& r);
  void settle();
  Reach reachOf(const BodyRecord& mover) const;
  std::vector<Reach>& groupFor(uint32_t layers);
  uint32_t layersMet(const BodyRecord& r) const;
  bool reachable(BodyRecord& r) const;
  bool canMeet(const BodyRecord& a, const BodyRecord& b) const;
  static float extentOf(BodyRecord& r);

  // Poses (PoseSync.cpp).
  Frame parentFrame(const GameObject& parent);
  void syncPoses();
  void writeBack();

  // Queries (PhysicsQueries.cpp).
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override;
  void prepareQuery();
  static IndexedShape shapeOf(const BodyRecord& r, Collider* c, const b2Fixture* f);
  static bool accepts(const GameObject& o, uint32_t mask) {
    return (mask == kAllLayers || (detail::layerBit(o.layer) & mask)) && !o.destroying();
  }
  std::vector<Collider*> overlap(Vec2 centre, float radius, uint32_t mask);
  std::vector<RaycastHit> segmentCastAll(Vec2 from, Vec2 to, uint32_t mask);
  Collider* tapListenerAt(Vec2 point);
  std::optional<CircleCastHit> circleCast(const CircleCollider& mover, Vec2 from, Vec2 to);
};

}  // namespace bh
