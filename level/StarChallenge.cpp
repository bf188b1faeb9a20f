#include "level/StarChallenge.h"

#include "audio/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"

namespace bh {

void StarChallenge::awake() { skeleton_ = gameObject()->getComponent<SkeletonAnimation>(); }

void StarChallenge::setOn(bool b) {
  // Until awake (an inactive star) the graphic is looked up here.
  if (!skeleton_) skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
  if (b && isOn) {
    if (skeleton_) skeleton_->setAnimation(0, onSp, false);
  } else if (b) {
    if (skeleton_) skeleton_->setAnimation(0, runningSp, false);
    if (SoundManager* s = SoundManager::Instance.get()) s->playStarSound();
  } else if (skeleton_) {
    skeleton_->setAnimation(0, offSp, false);
  }
  isOn = b;
}

}  // namespace bh
