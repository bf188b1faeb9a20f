/*
 * Loops the normal animation until openChest draws one of three special balls, stores it in
 * typeReward and plays the matching opening once. The tick button appears 1.5 s later from a
 * sequence.
 */
#include "panels/Chest.h"

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiButton.h"

namespace bh {

void Chest::start() {
  skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
  if (skeleton_) skeleton_->setAnimation(0, normal, true);
}

// 61 in 100 a bomb, 20 a fire ball, 19 a lightning ball.
void Chest::openChest() {
  if (skeleton_) skeleton_->clearTrack(0);
  if (SoundManager* s = maybeService<SoundManager>()) {
    s->playClickSound();
    s->playSpecialFire();
  }
  int r = engine().random().range(0, 100);
  AnimationRef opening;
  // 60 is still a bomb, 61 to 80 are fire, 81 and up lightning.
  if (r <= 60) {
    typeReward = SPECIAL_BOOM;
    opening = bomb;
  } else if (r <= 80) {
    typeReward = SPECIAL_FIRE;
    opening = fire;
  } else {
    typeReward = SPECIAL_LIGHTNING;
    opening = lightning;
  }
  if (skeleton_) skeleton_->setAnimation(0, opening, false);
  // A second tap would draw again and replace the reward.
  if (auto* button = gameObject()->getComponent<UiButton>()) button->interactable = false;
  startSequence(showTickBt());
}

Sequence Chest::showTickBt() {
  co_await waitSeconds(1.5f);
  if (SoundManager* s = maybeService<SoundManager>()) s->playClapHand();
  if (btTap) btTap->setActive(true);
}

}  // namespace bh
