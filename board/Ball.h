#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace bh {

class Box;
class BoxCollider;
class CircleCollider;
class RigidBody;

enum Ball_STATE : int32_t { BALL_NORMAL = 0, BALL_FALLING = 1, BALL_DESTROY = 2 };
enum SPECIALBALL_TYPE : int32_t {
  SPECIAL_NONE = 0,
  SPECIAL_LIGHTNING = 1,
  SPECIAL_BOOM = 2,
  SPECIAL_FIRE = 3
};

/// One ball: in a cell, in the gun, in flight or falling.
class Ball : public Component {
 public:
  Ball_STATE currentBallState = BALL_NORMAL;
  SPECIALBALL_TYPE specialType = SPECIAL_NONE;
  bool isFlying = false;
  float force = 0;
  int32_t ballType = 0;
  RigidBody* myBody = nullptr;
  BoxCollider* boxCollider = nullptr;
  CircleCollider* circleCollider = nullptr;
  Ref<Box> boxPair;
  bool isExploded = false;
  Vec3 lastStandPos;
  int32_t distanceLevelDestroy = 0;
  Vec3 newBallPos;
  float forceHit = 0;
  int32_t counter = 0;

  void awake() override;

 private:
  void removeAllMovingFromBall();
};

}  // namespace bh
