#include "level/StarChallenge.h"

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

void StarChallenge::awake() { findSkeleton(); }

// A star on a panel that has not been shown yet has had no awake, and may be set already.
void StarChallenge::findSkeleton() {
  if (!skeleton_) skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
}

void StarChallenge::setOn(bool b) {
  findSkeleton();
  if (b && isOn) {
    if (skeleton_) skeleton_->setAnimation(0, onSp, false);
  } else if (b) {
    if (skeleton_) skeleton_->setAnimation(0, runningSp, false);
    if (SoundManager* s = maybeService<SoundManager>()) s->playStarSound();
  } else if (skeleton_) {
    skeleton_->setAnimation(0, offSp, false);
  }
  isOn = b;
}

}  // namespace bh
