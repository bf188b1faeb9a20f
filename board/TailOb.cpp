/*
 * Gives a trail piece a random size, speed and looping animation, and books its removal before
 * anything can return early.
 */
#include "board/TailOb.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"

namespace bh {

void TailOb::awake() {
  skeletonAnimation = gameObject()->getComponent<SkeletonAnimation>();
  registerMethod("autoDestroy", [this] { engine().destroy(gameObject()); });
}

void TailOb::start() {
  Random& rnd = engine().random();
  startScale = rnd.range(0.2f, 0.7f);
  transform().localScale = {startScale, startScale, 0};
  // A larger leng shortens the life: at 0.1 the delay is 0.4 * 0.6 + 0.1 = 0.34 s at least.
  invoke("autoDestroy", (0.5f - leng) * rnd.range(0.6f, 0.62f) + 0.1f);
  if (!skeletonAnimation) return;
  skeletonAnimation->timeScale = rnd.range(0.7f, 1.3f);
  if (aniRefList.empty()) return;
  const AnimationRef& anim = aniRefList[static_cast<size_t>(rnd.range(0, static_cast<int>(aniRefList.size())))];
  skeletonAnimation->addAnimation(0, anim, true, rnd.range(0.0f, 0.2f));
}

}  // namespace bh
