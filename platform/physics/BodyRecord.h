#pragma once
#include <box2d/box2d.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsPose.h"

namespace bh {

class Collider;
class GameObject;
class RigidBody;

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
  // How far its shapes reach from the body's origin, world units; below 0 until worked
  // out again after its shapes or scale changed.
  float extent = -1;

  b2Fixture* fixtureOf(const Collider& c) const {
    for (auto& [collider, fixture] : fixtures)
      if (collider == &c) return fixture;
    return nullptr;
  }
};

}  // namespace detail
}  // namespace bh
