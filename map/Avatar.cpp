#include "map/Avatar.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace bh {

void Avatar::awake() { skeleton(); }

// Content may start the standing loop while it builds the scene, before awake.
SkeletonAnimation* Avatar::skeleton() {
  if (!skeleton_) skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
  return skeleton_;
}

void Avatar::setRun() {
  if (SkeletonAnimation* s = skeleton()) {
    s->clearTrack(0);
    s->setAnimation(0, running, false);
  }
}

void Avatar::stopRun() {
  if (SkeletonAnimation* s = skeleton()) {
    s->clearTrack(0);
    s->setAnimation(0, normal, true);
  }
}

}  // namespace bh
