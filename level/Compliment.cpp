/*
 * Plays one compliment: changeType picks the animation and voice and starts a sequence that scales
 * the object up, holds it and shrinks it. The sequence clears isRunning and deactivates the object
 * at its end.
 */
#include "level/Compliment.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

void Compliment::awake() { skeleton_ = gameObject()->getComponent<SkeletonAnimation>(); }

void Compliment::changeType(COMPLIMENT_TYPE type) {
  isRunning = true;
  currentType = type;
  setScale(0.5f);
  if (skeleton_) {
    skeleton_->clearTrack(0);
    skeleton_->setAnimation(0, animationOf(type), false);
  }
  if (SoundManager* s = maybeService<SoundManager>()) s->playSoundCompliment(type);
  startSequence(show());
}

AnimationRef Compliment::animationOf(COMPLIMENT_TYPE type) const {
  switch (type) {
    case COMPLIMENT_GREAT: return great;
    case COMPLIMENT_NICE: return nice;
    case COMPLIMENT_PERFECT: return perfect;
  }
  return nullptr;
}

void Compliment::setScale(float s) {
  Vec3& scale = transform().localScale;
  // Keeps z, as only the flat size is animated.
  scale = {s, s, scale.z};
}

Sequence Compliment::show() {
  float s = 0.5f;
  while (s < 1) {
    // Growing from 0.5 at 2 per second takes 0.25 s; the min keeps a long frame from overshooting
    // 1.
    s = std::min(s + 2 * engine().time().deltaTime, 1.0f);
    setScale(s);
    co_await endOfFrame();
  }
  co_await waitSeconds(1);
  s = 1;
  while (s > 0) {
    // At 5 per second the word is gone in 0.2 s, and the max stops it turning negative.
    s = std::max(s - 5 * engine().time().deltaTime, 0.0f);
    setScale(s);
    co_await endOfFrame();
  }
  isRunning = false;
  gameObject()->setActive(false);
}

}  // namespace bh
