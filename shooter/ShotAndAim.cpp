/*
 * Turns the overlay animation's events into sounds: awake settles which skeleton to use, start
 * subscribes to it, and handleEvent matches the names. finishGoneView is registered under its name
 * so that it can be called by that string.
 */
#include "shooter/ShotAndAim.h"

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

void ShotAndAim::awake() {
  if (!skeletonG) skeletonG = gameObject()->getComponentInChildren<SkeletonAnimation>(true);
  registerMethod("finishGoneView", [this] { finishGoneView(); });
}

void ShotAndAim::start() {
  if (skeletonG) skeletonG->onEvent([this](const std::string& name) { handleEvent(name); });
}

// One event may carry several meanings, so every name is tested.
void ShotAndAim::handleEvent(const std::string& name) {
  SoundManager* s = maybeService<SoundManager>();
  if (!s) return;
  if (name == fireEvent) s->playFireSound();
  if (name == stopBallEvent) s->playStopBallSound();
  if (name == explodeEvent) s->playBallBrokenSound();
}

// Deactivated, not destroyed, so the overlay can be shown again.
void ShotAndAim::finishGoneView() { gameObject()->setActive(false); }

}  // namespace bh
