#include "map/LogoMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace bh {

void LogoMenu::start() {
  myRigid = gameObject()->getComponent<RigidBody>();
  setGravity(0);
  startSequence(startDrop());
}

Sequence LogoMenu::startDrop() {
  co_await waitSeconds(0.5f);
  setGravity(300);
}

void LogoMenu::onCollisionEnter(Collider&) {
  linearDrag = 10;
  setGravity(1000);
}

// The body has no drag of its own: the speed is damped here before each step, as a
// damped body would be.
void LogoMenu::fixedUpdate() {
  if (!myRigid || linearDrag <= 0) return;
  float step = engine().time().fixedDeltaTime;
  myRigid->setVelocity(myRigid->velocity() * (1 / (1 + linearDrag * step)));
}

void LogoMenu::setGravity(float scale) {
  if (myRigid) myRigid->setGravityScale(canvasScaleFactor * scale);
}

}  // namespace bh
