/*
 * Runs a resting loop and a one-off catch clip on track 0 of its skeleton, and passes each catch
 * on to the game controller.
 */
#include "level/TargetDragon.h"

#include "level/GameController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

void TargetDragon::awake() { skeleton_ = gameObject()->getComponent<SkeletonAnimation>(); }

void TargetDragon::start() {
  if (skeleton_) skeleton_->setAnimation(0, normal, true);
}

void TargetDragon::gotItem() {
  if (skeleton_) {
    skeleton_->setAnimation(0, getItem, false);
    skeleton_->addAnimation(0, normal, true, 1.2f);
  }
  // The rescue counts even when there is no skeleton to animate.
  if (GameController* gc = service<GameController>()) gc->updateTargetCount(1);
}

}  // namespace bh
