/*
 * Listens to the tip's animation and, on its tap event, plays the click and starts the gun's swap.
 */
#include "shooter/TutSwapBall.h"

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shooter/Gunn.h"

namespace bh {

void TutSwapBall::awake() {
  if (!skeletonG) skeletonG = gameObject()->getComponentInChildren<SkeletonAnimation>(true);
}

void TutSwapBall::start() {
  if (skeletonG) skeletonG->onEvent([this](const std::string& name) { handleEvent(name); });
}

void TutSwapBall::handleEvent(const std::string& name) {
  if (name != tapEvent) return;
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  GameController* gc = service<GameController>();
  // Skips the ready and playing tests of a real tap; the swap still does nothing unless both balls
  // are there.
  if (gc && gc->gun) gc->gun->swapBallsForTut();
}

}  // namespace bh
