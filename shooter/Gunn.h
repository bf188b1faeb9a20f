#pragma once
#include "board/Ball.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace bh {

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

  /// A tap on the gun swaps its two balls while the level is playing and the gun is ready.
  void onTap() override;
  /// Tests again, then swaps the two balls (0.2 s).
  Sequence swapBalls();
  /// The swap of the tutorial's animated tap: runs swapBallsTut on the gun.
  void swapBallsForTut();
  /// The swap motion without the tests.
  Sequence swapBallsTut();
  /// Puts a fresh special ball of that kind at the fire position in place of the loaded
  /// ball, which is lost; only while the gun is ready.
  void chooseSpecialBall(SPECIALBALL_TYPE type);

 private:
  Sequence boundSecondBallToFireGrounnd();
  void warnWhenShotsRunLow();
  Ref<Ball> createNewBall();
  Ref<Ball> createNewBallAfterWin();
  Ref<Ball> createBallOfKind(int kind);
  /// A copy of the template as a child of the gun, on the gun's physics layer.
  Ref<Ball> copyIntoGun(const ObjectTemplate& prefab);
  bool keepsColourOnBoard(const Ref<Ball>& ball) const;
  /// A left-handed player has the waiting ball, and the swap's loops, mirrored.
  void changeHands(bool leftHanded);
  Vec2 onSide(Vec2 rightHanded) const;
  Vec2 waitingPlace() const;

  Vec2 firePos{0, 1};
  Vec2 secondBallPos{0.79f, -0.63f};
  Vec2 tempPos1{0.97f, 0.45f};
  float distCovered = 0;
  bool leftHanded_ = false;
};

}  // namespace bh
