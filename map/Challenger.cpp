/*
 * Drives one level node on the map. setLevel numbers the node, reads its stored stars and compares
 * it with the newest unlocked level, and setOn then picks the pose and the stars to match. On the
 * way the node hands itself to MapController if it is one of the two nodes the unlock sequence
 * walks between. A tap goes back to the controller, which opens the confirm dialog.
 */
#include "map/Challenger.h"

#include <string>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "map/MapController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "run/Progress.h"

namespace bh {

void Challenger::awake() { skeleton(); }

// The map numbers its nodes on its first frame; a node may not have had its awake yet.
SkeletonAnimation* Challenger::skeleton() {
  if (!skeleton_) skeleton_ = gameObject()->getComponent<SkeletonAnimation>();
  return skeleton_;
}

void Challenger::play(const AnimationRef& pose) {
  if (SkeletonAnimation* s = skeleton()) s->setAnimation(0, pose, false);
}

void Challenger::setLevel(int32_t lv) {
  level = lv;
  // Taps by name find a node by the level it shows.
  gameObject()->name = "Challenger" + std::to_string(lv);
  if (lvTxt) lvTxt->text = std::to_string(lv);
  starCount = Progress::of(engine()).stars(lv);
  // setOn reads level and starCount, so both are assigned before it runs.
  setOn(MapController::lastLockLevel() >= lv);
  MapController* map = maybeService<MapController>();
  if (!map) return;
  // With the newest level at 7, node 7 takes the avatar and becomes lastLockChallenger, and node 6
  // becomes lastEnableChallenger.
  if (lv == MapController::lastLockLevel()) {
    map->lastLockChallenger = this;
    map->placeAvatarAt(*this);
    engine().log("vi tri nay  " + MapController::formatHeight(map->avatarPosition().y));
  }
  if (lv == MapController::lastLockLevel() - 1) map->lastEnableChallenger = this;
}

void Challenger::setOn(bool b) {
  GameObject* stars = starParentObject.get();
  if (stars) stars->setActive(false);
  bool starsShown = false;
  if (b) {
    starsShown = level != MapController::lastLockLevel();
    if (stars) stars->setActive(starsShown);
    play(onSp);
    if (starsShown) showStarsAtOnce(starList, starCount);
  } else {
    play(offSp);
  }
  // The newest node leaves isOn as it was.
  if (!b || starsShown) isOn = b;
}

void Challenger::runningAni() {
  isOn = true;
  play(runningSp);
}

void Challenger::tapChallenger() {
  MapController* map = maybeService<MapController>();
  if (!map || !map->takesInput() || MapController::lastLockLevel() < level) return;
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  engine().log("tap to this challenger " + std::to_string(level));
  map->showConfimPlay(level, starCount);
}

bool Challenger::showsUnlocked() const {
  // A const method cannot fill the cached pointer through skeleton(), so a node without one looks
  // the component up again.
  const SkeletonAnimation* s = skeleton_ ? skeleton_ : gameObject()->getComponent<SkeletonAnimation>();
  AnimationRef pose = s ? s->current(0) : nullptr;
  return pose && (pose == onSp || pose == runningSp);
}

void Challenger::showStarsAtOnce(const std::vector<Ref<StarChallenge>>& stars, int32_t count) {
  for (size_t i = 0; i < stars.size(); ++i) {
    StarChallenge* star = stars[i].get();
    if (!star) continue;
    bool lit = static_cast<int32_t>(i) < count;
    // Setting isOn first steers a lit star into the branch of setOn that only shows onSp. With a
    // count of 2, indices 0 and 1 are lit and index 2 is unlit.
    star->isOn = lit;
    star->setOn(lit);
  }
}

}  // namespace bh
