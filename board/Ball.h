#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class Box;
class BoxCollider;
class CircleCollider;
class Collider;
class RigidBody;

enum Ball_STATE : int32_t { BALL_NORMAL = 0, BALL_FALLING = 1, BALL_DESTROY = 2 };
enum SPECIALBALL_TYPE : int32_t {
  SPECIAL_NONE = 0,
  SPECIAL_LIGHTNING = 1,
  SPECIAL_BOOM = 2,
  SPECIAL_FIRE = 3
};

/// One ball: in a cell, in the gun, in flight or falling.
class Ball final : public Component {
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
  /// The ball's running hit sequence on the board, 0 when none was started.
  SequenceId hitSequence = 0;

  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(Collider& other) override;
  void onBecameInvisible() override;

  /// Shoots the ball towards the current touch point (the gun has placed it and set the
  /// shot lock).
  void fire();
  /// Shoots the ball upwards at a random angle; it bursts for points 0.15 s later.
  void fireAfterWin();
  /// Snaps the ball into the nearest free cell that touches the grid and hands the cell
  /// to the board's clearing rules.
  void stopTheBall();
  /// Cuts the ball loose from the board; a dragon is freed.
  void setFalling();
  /// Removes the ball with its effect, sound and points (a baby dragon is freed instead,
  /// the dad dragon stays).
  void exploseSingle();
  /// What the bottom border does to a ball that reached it; run it on the border.
  Sequence corRotineExplode();
  /// Explodes the ball when its centre has been pushed onto a wall or the top border.
  bool CheckBallCrossedBorder();
  /// The impact ripple of one ball: pushed away from newBallPos by forceHit / 10 and
  /// back to its cell. Runs on the board.
  Sequence PlayHitAnimCor();

 private:
  void removeAllMovingFromBall();
  void keepFireBallBetweenTheWalls();
  bool isValidBoxToPlace(const Box& box) const;
  void handleContact(Collider& other);
  /// Empties the ball's cell, if it has one.
  void leaveCell();
  void spawnTrail();
  void burst(int32_t points);
  Sequence exploseAfterWin();
};

}  // namespace bh
