/*
 * Fills the dialog that offers a level, starts that level on play and closes the panel on cancel.
 * Closing can last as long as a clip: tapCancel raises closing_, finishGoneView lowers it, and in
 * between MapController::showConfimPlay parks a new offer here through openWhenClosed.
 * finishGoneView hides the panel first and then reopens it for the parked offer.
 */
#include "map/ConfirmLevel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "map/Challenger.h"
#include "map/MapController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"

namespace bh {

namespace {
constexpr int kLevelScene = 2;
constexpr int32_t kMaxStars = 3;
}  // namespace

void ConfirmLevel::awake() { registerMethod("finishGoneView", [this] { finishGoneView(); }); }

void ConfirmLevel::resetView(int32_t level, int32_t startCount) {
  currentLevel = level;
  currentStarCount = std::min(startCount, kMaxStars);
  Challenger::showStarsAtOnce(starList, currentStarCount);
  if (textLv) textLv->text = "LEVEL " + std::to_string(level);
  auto own = levelHintList.find(level);
  if (textHint && own != levelHintList.end())
    textHint->text = own->second;
  else if (textHint && !stringHintList.empty())
    textHint->text = stringHintList[static_cast<size_t>(
        engine().random().range(0, static_cast<int>(stringHintList.size())))];
}

void ConfirmLevel::tapPlay() {
  SoundManager* sound = maybeService<SoundManager>();
  if (sound) sound->stopMapBg();
  MapController::UNLOCK_NEW_LV() = false;
  if (sound) sound->playClickSound();
  // The choice reaches the level through the run's current level, so it is written before the
  // scene change.
  GameController::currentLevel() = LevelStruct(GAME_CLASSIC, currentLevel);
  if (MapController* map = maybeService<MapController>()) map->saveDataMap();
  engine().loadScene(kLevelScene);
}

void ConfirmLevel::tapCancel() {
  // Without its closing clip the panel closes at once.
  if (UiAnimator* animator = gameObject()->getComponent<UiAnimator>()) {
    closing_ = true;
    animator->setTrigger("Gone");
  } else {
    finishGoneView();
  }
  if (SoundManager* sound = maybeService<SoundManager>()) sound->playClickAndHidePanel();
}

void ConfirmLevel::finishGoneView() {
  closing_ = false;
  MapController* map = maybeService<MapController>();
  if (map && map->confirmPanel) map->confirmPanel->setActive(false);
  // closing_ is already false and pending_ is emptied before the call below; otherwise
  // showConfimPlay would park the same offer again instead of opening it.
  std::optional<Offer> offer = std::exchange(pending_, std::nullopt);
  if (map && offer) map->showConfimPlay(offer->level, offer->stars);
}

// A second offer during the same clip replaces the first.
void ConfirmLevel::openWhenClosed(int32_t level, int32_t startCount) { pending_ = Offer{level, startCount}; }

}  // namespace bh
