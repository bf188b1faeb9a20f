#include "board/Ball.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/RigidBody.h"

namespace bh {

void Ball::awake() {
  isFlying = false;
  currentBallState = BALL_NORMAL;
  isExploded = false;
  myBody = gameObject()->getComponent<RigidBody>();
  boxCollider = gameObject()->getComponent<BoxCollider>();
  circleCollider = specialType == SPECIAL_NONE
                       ? gameObject()->getComponent<CircleCollider>()
                       : gameObject()->getComponentInChildren<CircleCollider>(true);
  removeAllMovingFromBall();
}

void Ball::removeAllMovingFromBall() {
  isFlying = false;
  if (specialType == SPECIAL_FIRE) return;
  if (myBody) myBody->setBodyType(BodyType::Static);
  if (boxCollider) {
    boxCollider->setEnabled(true);
    boxCollider->setTrigger(false);
  }
  if (circleCollider) circleCollider->setEnabled(false);
}

}  // namespace bh
