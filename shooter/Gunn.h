#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace bh {

class Ball;
class DrawLine;
class GameObject;

/// The gun at the bottom of the level: a loaded ball and a waiting ball, reloaded after
/// every shot with colours still on the board.
class Gunn : public Component {
 public:
  bool readyToFire = false;
  Ref<Ball> fireBall;
  Ref<Ball> secondBall;
  // Content.
  Ref<GameObject> fireBG;
  Ref<DrawLine> drawLine;

  void start() override;

  /// Grows the gun from nothing while the first two balls load; run it as the level
  /// controller's own sequence.
  Sequence initGun();
  /// Shoots the loaded ball at the touch point when the aim line, the queue, the shots
  /// left and the level state all allow it.
  void fire();
  /// Fires every shot left as a bonus ball, then opens the win panel; run it as the level
  /// controller's own sequence.
  Sequence fireAllBallLeftAfterWin();

 private:
  Sequence boundSecondBallToFireGrounnd();
  Ref<Ball> createNewBall();
  Ref<Ball> createNewBallAfterWin();
  Ref<Ball> createBallOfKind(int kind);
  bool keepsColourOnBoard(const Ref<Ball>& ball) const;

  Vec2 firePos{0, 1};
  Vec2 secondBallPos{0.79f, -0.63f};
  Vec2 tempPos1{0.97f, 0.45f};
  float distCovered = 0;
};

}  // namespace bh
