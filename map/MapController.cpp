/*
 * Runs the level map: four segments form a ring that onScrollChange restacks and renumbers as the
 * content scrolls, with indexMap naming the lowest one. On start, loadMapData restores the stored
 * scroll and ring, then either plays runUnlockLevel or offers the newest level in the confirm
 * dialog. Nodes register themselves from Challenger::setLevel as lastLockChallenger and
 * lastEnableChallenger, so they must be numbered before those two are used. Sequences lock input
 * by disabling the scroll view. saveDataMap stores the ring on a pause change, on quitting and
 * before a level starts.
 */
#include "map/MapController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "ads/AdmobManager.h"
#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "map/Avatar.h"
#include "map/Challenger.h"
#include "map/CloudWelcome.h"
#include "map/ConfirmLevel.h"
#include "map/ScrollAbleMap.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "run/ComfortOptions.h"
#include "run/Progress.h"

namespace bh {

namespace {

constexpr Vec2 kAvatarOverNode{2, 115};
constexpr Vec2 kAvatarOffScreen{-4000, 0};
constexpr float kAvatarRiseTo = 140;
constexpr float kAvatarRiseSpeed = 30;
// Progress per second of the unlock's scroll and walk; twice that with reduced motion.
constexpr float kMoveRate = 1.5f;
constexpr float kCalmMoveRate = 3.0f;
constexpr float kCenterStepMin = 70, kCenterStepMax = 1300;
constexpr float kCenterStepDelay = 0.01f;

SoundManager* sound() { return maybeService<SoundManager>(); }

Vec2 anchoredPositionOf(const GameObject* o) {
  const UiElement* e = o ? o->getComponent<UiElement>() : nullptr;
  return e ? e->anchoredPosition() : Vec2{};
}

void setAnchoredPositionOf(GameObject* o, Vec2 p) {
  if (UiElement* e = o ? o->getComponent<UiElement>() : nullptr) e->setAnchoredPosition(p);
}

Vec2 positionOf(const ScrollAbleMap* s) { return s ? anchoredPositionOf(s->gameObject()) : Vec2{}; }

}  // namespace

int32_t& MapController::lastLockLevel() { return Progress::of(bh::engine()).lastLockLevel; }
bool& MapController::UNLOCK_NEW_LV() { return Progress::of(bh::engine()).unlockNewLevel; }

void MapController::awake() {
  // A copy that fails the claim leaves before connecting the handlers below, so it never saves its
  // own ring over the stored one.
  if (!engine().services().claim(this)) return;
  Progress::of(engine()).readUnlock();
  if (cloudPanel) cloudPanel->gameObject()->setActive(false);
  Application& app = engine().application();
  app.pauseChanged.connect(*this, [this](bool) { saveDataMap(); });
  app.quitting.connect(*this, [this] { saveDataMap(); });
}

void MapController::start() {
  // A copy that removed itself still reaches its first frame before it is gone.
  if (engine().services().maybe<MapController>() != this) return;
  showCloudPanel();
  if (topCoin) topCoin->text = std::to_string(Progress::of(engine()).coins());
  loadMapData();
  if (AdmobManager* ads = maybeService<AdmobManager>()) ads->hideBanner();
}

void MapController::onDisable() { stopAllSequences(); }

ScrollAbleMap* MapController::segment(int index) const {
  // The double modulo wraps negative indices too: -1 gives 3, and 5 gives 1. Callers can therefore
  // ask for the neighbour of any segment without checking the ends.
  const std::array<const Ref<ScrollAbleMap>*, 4> ring{&map1, &map2, &map3, &map4};
  return ring[static_cast<size_t>(((index % 4) + 4) % 4)]->get();
}

Vec2 MapController::contentPosition() const {
  return contentView ? contentView->anchoredPosition() : Vec2{};
}

void MapController::setContentPosition(Vec2 p) {
  if (contentView) contentView->setAnchoredPosition(p);
}

void MapController::setScrollEnabled(bool enabled) {
  if (scrollRect) scrollRect->setEnabled(enabled);
}

// The scroll view's enabled state doubles as the input lock, so while the unlock or the centring
// runs, node taps and another centring are ignored.
bool MapController::takesInput() const { return scrollRect && scrollRect->enabled(); }

Vec2 MapController::positionInContent(const Challenger& node) {
  // A node is placed relative to its segment, so the segment's position is added: a node at {30,
  // 200} in a segment at {0, 1000} is at {30, 1200} in the content.
  return anchoredPositionOf(node.gameObject()) + anchoredPositionOf(node.transform().parent());
}

void MapController::placeAvatarAt(const Challenger& node) {
  if (avatar) setAnchoredPositionOf(avatar->gameObject(), positionInContent(node) + kAvatarOverNode);
}

Vec2 MapController::avatarPosition() const { return avatar ? anchoredPositionOf(avatar->gameObject()) : Vec2{}; }

std::string MapController::formatHeight(float y) {
  std::ostringstream s;
  s << y;
  return s.str();
}

int32_t MapController::storedStars(int32_t level) const {
  return Progress::of(engine()).stars(level);
}

void MapController::loadMapData() {
  Store& store = engine().store();
  setContentPosition({0, store.getFloat(KEY_MAP_CONTENT_ARCHO, 0)});
  indexMap = store.getInt(KEY_MAP_START_INDEX, 0);
  // An index outside 0 to 3 leaves the segments where the scene put them.
  if (indexMap >= 0 && indexMap <= 3) {
    Vec2 at{0, store.getFloat(KEY_MAP1_ARCHO, 0)};
    // Rebuilds the stack from the lowest segment up. With indexMap 2 and a start level of 21,
    // segments 2, 3, 0 and 1 start at levels 21, 31, 41 and 51, each one translateV further on.
    for (int i = 0; i < 4; ++i, at += translateV)
      if (ScrollAbleMap* s = segment(indexMap + i)) {
        setAnchoredPositionOf(s->gameObject(), at);
        s->setStartLevel(store.getInt(KEY_MAP1_START_LV, 1) + 10 * i);
      }
  }
  if (UNLOCK_NEW_LV()) {
    // The unlock walks from one node to the other, so without both of them the flag is dropped and
    // no sequence starts.
    if (!lastEnableChallenger || !lastLockChallenger) {
      UNLOCK_NEW_LV() = false;
      return;
    }
    startSequence(runUnlockLevel());
    return;
  }
  openDialogForNewestLevel();
  // The newest level may lie outside the four restored segments; the avatar then has no node to
  // stand on and is parked off screen.
  if (!lastLockChallenger) {
    if (avatar) setAnchoredPositionOf(avatar->gameObject(), kAvatarOffScreen);
    return;
  }
  placeAvatarAt(*lastLockChallenger);
  engine().log("vi tri nay 2 " + formatHeight(avatarPosition().y));
}

void MapController::openDialogForNewestLevel() { showConfimPlay(lastLockLevel(), storedStars(lastLockLevel())); }

void MapController::saveDataMap() {
  Store& store = engine().store();
  store.setFloat(KEY_MAP_CONTENT_ARCHO, contentPosition().y);
  store.setInt(KEY_MAP_START_INDEX, indexMap);
  // Only the lowest segment is stored. loadMapData derives the other three from it, which relies
  // on the ring keeping its spacing of translateV and 10 levels.
  if (indexMap >= 0 && indexMap <= 3)
    if (ScrollAbleMap* bottom = segment(indexMap)) {
      store.setInt(KEY_MAP1_START_LV, bottom->startLevel);
      store.setFloat(KEY_MAP1_ARCHO, anchoredPositionOf(bottom->gameObject()).y);
    }
  store.flush();
}

void MapController::onScrollChange() {
  // The content may not scroll past its starting edge; it is put back to 0 and no segment is
  // recycled on this call.
  if (contentPosition().y > 0) {
    setContentPosition({0, 0});
    return;
  }
  for (int i = 0; i < 4; ++i) {
    ScrollAbleMap* s = segment(i);
    if (!s || positionOf(s).y + contentPosition().y >= belowBorder) continue;
    // The ring neighbour before the lowest segment is the topmost one, so the segment that dropped
    // below the border lands on top of the stack.
    setAnchoredPositionOf(s->gameObject(), positionOf(segment(i - 1)) + translateV);
    moveUpMapElement(*s);
  }
  for (int i = 0; i < 4; ++i) {
    ScrollAbleMap* s = segment(i);
    // The last test keeps level numbers from falling below 1: a segment starting at 41 may move
    // down to 1, but one starting at 31 stays.
    if (!s || positionOf(s).y + contentPosition().y <= upBorder || s->startLevel - 40 < 1) continue;
    setAnchoredPositionOf(s->gameObject(), positionOf(segment(i + 1)) - translateV);
    moveDownMapElement(*s);
  }
}

void MapController::moveUpMapElement(ScrollAbleMap& moved) {
  indexMap = indexMap + 1 > 3 ? 0 : indexMap + 1;
  // Four segments of 10 levels make one turn of the ring 40 levels: with starts of 1, 11, 21 and
  // 31, the lowest becomes 41.
  moved.setStartLevel(moved.startLevel + 40);
}

void MapController::moveDownMapElement(ScrollAbleMap& moved) {
  indexMap = indexMap - 1 < 0 ? 3 : indexMap - 1;
  moved.setStartLevel(moved.startLevel - 40);
}

void MapController::showConfimPlay(int32_t level, int32_t star) {
  if (!confirmPanel) return;
  ConfirmLevel* dialog = confirmPanel->getComponentInChildren<ConfirmLevel>(true);
  // A dialog still closing would swallow the new offer as it goes.
  if (dialog && dialog->closing()) {
    dialog->openWhenClosed(level, star);
    return;
  }
  confirmPanel->setActive(true);
  if (dialog) dialog->resetView(level, star);
  startSequence(playSwooshSound());
}

Sequence MapController::playSwooshSound() {
  co_await waitSeconds(0.2f);
  if (SoundManager* s = sound()) s->playFireSound();
}

void MapController::tapGotoCenter() {
  if (takesInput()) startSequence(centerTap());
}

void MapController::tapRate() {
  if (SoundManager* s = sound()) s->playClickSound();
  // Without its settings the button has nowhere to lead: a bare identifier is no link.
  if (storeLinkPrefix.empty()) {
    engine().log("map: no store link is set (the store-link settings are missing); rating opens nothing");
    return;
  }
  Application& app = engine().application();
  app.openURL(storeLinkPrefix + app.identifier());
}

void MapController::showCloudPanel() {
  SoundManager* s = sound();
  // On later visits the map music starts at once; on the first it waits 2 seconds behind the fog
  // sound.
  if (CloudWelcome::isShowed()) {
    if (cloudPanel) cloudPanel->gameObject()->setActive(false);
    if (s) s->playMapBg();
    return;
  }
  CloudWelcome::isShowed() = true;
  if (cloudPanel) cloudPanel->gameObject()->setActive(true);
  if (s) s->playFog();
  if (cloudPanel) cloudPanel->runCloud();
  startSequence(playBgSound());
}

Sequence MapController::playBgSound() {
  co_await waitSeconds(2);
  if (SoundManager* s = sound()) s->playMapBg();
}

// Each step moves by progress = seconds since the start × the move rate, one frame at a
// time, until a step has reached the end.
Sequence MapController::moveOverTime(Vec2 from, Vec2 to, std::function<void(Vec2)> place) {
  const double startTime = engine().time().time;
  const float rate = ComfortOptions::current(Comfort::ReducedMotion) ? kCalmMoveRate : kMoveRate;
  float progress = 0;
  do {
    progress = static_cast<float>(engine().time().time - startTime) * rate;
    // Progress is clamped for placing but not for the loop test, so the last step lands exactly on
    // the end even after a long frame. At a rate of 1.5 the move takes about 0.67 s, at 3 about
    // 0.33 s.
    place(from + (to - from) * clamp01(progress));
    co_await endOfFrame();
  } while (progress < 1);
}

// Plays the unlock in fixed order: reset both nodes, raise the avatar, light the earned stars,
// unlock the new node, scroll to it, walk there and offer the level. Nodes and avatar are checked
// again after the waits, as they may have changed meanwhile.
Sequence MapController::runUnlockLevel() {
  setScrollEnabled(false);
  auto avatarOver = [this](float rise) {
    if (lastEnableChallenger && avatar)
      setAnchoredPositionOf(avatar->gameObject(), positionInContent(*lastEnableChallenger) + Vec2{kAvatarOverNode.x, rise});
  };
  auto showStarGroup = [this](bool shown) {
    if (lastEnableChallenger && lastEnableChallenger->starParentObject)
      lastEnableChallenger->starParentObject->setActive(shown);
  };
  avatarOver(kAvatarOverNode.y);
  if (lastLockChallenger) lastLockChallenger->setOn(false);
  showStarGroup(true);
  if (lastEnableChallenger)
    for (const Ref<StarChallenge>& star : lastEnableChallenger->starList)
      if (star) star->setOn(false);
  showStarGroup(false);
  co_await waitSeconds(0.5f);

  float rise = kAvatarOverNode.y;
  do {
    // The cap makes the height end exactly at 140, which ends the loop. Rising from 115 at 30 per
    // second takes about 0.83 s.
    rise = std::min(rise + kAvatarRiseSpeed * engine().time().deltaTime, kAvatarRiseTo);
    avatarOver(rise);
    co_await endOfFrame();
  } while (rise < kAvatarRiseTo);

  showStarGroup(true);
  co_await waitSeconds(0.3f);
  if (lastEnableChallenger) {
    // Count and list are copied before the waits, so renumbering the node meanwhile cannot disturb
    // this loop. Unearned stars take their 0.7 s too.
    const int32_t earned = lastEnableChallenger->starCount;
    const std::vector<Ref<StarChallenge>> stars = lastEnableChallenger->starList;
    for (size_t i = 0; i < stars.size(); ++i) {
      if (stars[i]) stars[i]->setOn(static_cast<int32_t>(i) < earned);
      co_await waitSeconds(0.7f);
    }
  }
  if (lastLockChallenger) lastLockChallenger->runningAni();
  co_await waitSeconds(0.5f);

  if (lastLockChallenger) {
    Vec2 node = positionInContent(*lastLockChallenger);
    float height = node.y + contentPosition().y;
    engine().log("cuheck last lock " + formatHeight(height));
    // Scrolls only if the node is above height 0, and brings it there: a node at 900 with the
    // content at -500 has height 400, so the content moves to -900.
    if (height > 0)
      co_await moveOverTime(contentPosition(), {0, -node.y}, [this](Vec2 p) {
        setContentPosition(p);
        // Recycling at each step keeps segments under the view while the content moves.
        onScrollChange();
      });
  }
  if (lastLockChallenger && avatar)
    co_await moveOverTime(avatarPosition(), positionInContent(*lastLockChallenger) + kAvatarOverNode,
                          [this](Vec2 p) {
                            if (avatar) setAnchoredPositionOf(avatar->gameObject(), p);
                          });
  co_await waitSeconds(1);

  openDialogForNewestLevel();
  UNLOCK_NEW_LV() = false;
  // This stored height is the target that centerTap scrolls back to.
  engine().store().setFloat(KEY_MAP_LASTLOCK_AR, contentPosition().y);
  engine().store().flush();
  setScrollEnabled(true);
}

Sequence MapController::centerTap() {
  setScrollEnabled(false);
  const float start = contentPosition().y;
  const float target = engine().store().getFloat(KEY_MAP_LASTLOCK_AR, 0);
  // Aims for about 100 steps within the limits: a distance of 50000 gives steps of 500, while 3000
  // would give 30 and is raised to 70.
  const float step = std::clamp(std::fabs(target - start) / 100, kCenterStepMin, kCenterStepMax);
  if (target < start) {
    while (contentPosition().y - step > target) {
      setContentPosition(contentPosition() - Vec2{0, step});
      onScrollChange();
      co_await waitSeconds(kCenterStepDelay);
    }
  } else {
    while (contentPosition().y + step < target) {
      setContentPosition(contentPosition() + Vec2{0, step});
      onScrollChange();
      co_await waitSeconds(kCenterStepDelay);
    }
  }
  // The loops stop before a step would reach or pass the target, so the remainder is covered here.
  setContentPosition({0, target});
  setScrollEnabled(true);
}

}  // namespace bh
