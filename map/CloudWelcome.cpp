/*
 * Plays the opening cloud and holds taps back for its first second. runCloud schedules
 * removeRaycast by the name registered in awake, so the two strings must stay equal. The shown
 * flag lives in Progress, not in the component.
 */
#include "map/CloudWelcome.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"
#include "run/Progress.h"

namespace bh {

bool& CloudWelcome::isShowed() { return Progress::of(bh::engine()).welcomeShown; }

void CloudWelcome::awake() {
  skeleton();
  registerMethod("removeRaycast", [this] { removeRaycast(); });
}

SkeletonAnimation* CloudWelcome::skeleton() {
  if (!skeleton_) skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
  return skeleton_;
}

UiElement* CloudWelcome::graphic() const { return gameObject()->getComponent<UiElement>(); }

void CloudWelcome::runCloud() {
  if (UiElement* g = graphic()) g->takesTaps = true;
  if (SkeletonAnimation* s = skeleton()) {
    s->clearTrack(0);
    s->setAnimation(0, ani, false);
  }
  invoke("removeRaycast", 1);
}

void CloudWelcome::removeRaycast() {
  if (UiElement* g = graphic()) g->takesTaps = false;
}

// Follows the clip on track 0 and not takesTaps, so it can still be true after taps pass through
// again.
bool CloudWelcome::showing() const {
  const SkeletonAnimation* s = skeleton_ ? skeleton_ : gameObject()->getComponent<SkeletonAnimation>();
  return gameObject()->activeInHierarchy() && s && !s->isComplete(0);
}

}  // namespace bh
