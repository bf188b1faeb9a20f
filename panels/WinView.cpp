/*
 * Plays the end-of-level show as a chain of sequences and settles what the win earned. onEnable()
 * copies the level and stars from the controller, then starts either showChest(), which waits for
 * tapTickChest(), or startShow() directly; both ways lead to ResetView(), which saves, lights the
 * stars and pays the coins. tapNext() can cut in before the show ends, so progressSaved_ and the
 * controller's bonusCoin record what is already done and keep it from being done twice.
 */
#include "panels/WinView.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "panels/Chest.h"
#include "panels/PanelSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiParticles.h"
#include "platform/ui/UiText.h"
#include "run/Progress.h"

namespace bh {

namespace {
SoundManager* sound() { return maybeService<SoundManager>(); }
GameController* controller() { return maybeService<GameController>(); }
std::string levelTitle(int32_t level) { return "LEVEL " + std::to_string(level); }
// Appended, not "+" + text: GCC 12 at -O2 warns falsely on that (-Wrestrict).
std::string bonusText(int32_t coins) {
  std::string text = "+";
  text += std::to_string(coins);
  return text;
}
constexpr float kDragonStart = 1500;
constexpr float kDragonRest = -100;
constexpr float kDragonSpeed = 6000;
}  // namespace

void WinView::awake() {
  backdrop_ = gameObject()->getComponent<UiImage>();
  if (backdrop_) backdrop_->color.a = 0;
  if (fireWork) fireWork->stop();
  if (viewMainUI) animator_ = viewMainUI->getComponentInChildren<UiAnimator>(true);
}

// The draw is made only for a three-star win, so other wins leave the random numbers alone.
void WinView::onEnable() {
  progressSaved_ = false;
  if (GameController* gc = controller()) {
    level = gc->currentLevel().level;
    starCount = gc->starCount;
  }
  if (lvTxt) lvTxt->text = levelTitle(level);
  // range(0, 3) yields 0, 1 or 2, as the upper end is left out, so about one three-star win in
  // three passes the draw. The level test comes after it, and before saveProgress() can change the
  // unlock.
  if (starCount >= 3 && engine().random().range(0, 3) == 2 && level >= Progress::of(engine()).lastLockLevel)
    startSequence(showChest());
  else
    startSequence(startShow());
}

Sequence WinView::showChest() {
  if (backdrop_) backdrop_->color.a = 0;
  co_await steps_.fadeInBackdrop(backdrop_, 2);
  if (chest) chest->gameObject()->setActive(true);
}

void WinView::tapTickChest() {
  if (SoundManager* s = sound()) s->playGotDragonSound();
  if (!chest) return;
  chest->gameObject()->setActive(false);
  if (GameController* gc = controller()) {
    switch (chest->typeReward) {
      case SPECIAL_LIGHTNING: gc->lightningBall_Quantity += 1; break;
      case SPECIAL_BOOM: gc->bombBall_Quantity += 1; break;
      case SPECIAL_FIRE: gc->fireBall_Quantity += 1; break;
      default: break;
    }
    gc->saveGame();
  }
  startSequence(startShow());
}

Sequence WinView::startShow() {
  if (viewMainUI) viewMainUI->setActive(true);
  if (GameController* gc = controller(); gc && gc->newTopPanel) gc->newTopPanel->setActive(true);
  if (imgDragon) imgDragon->setAnchoredPosition({0, kDragonStart});
  co_await steps_.fadeInBackdrop(backdrop_, 4);
  co_await steps_.dropPicture(imgDragon, kDragonRest, kDragonSpeed);
  startSequence(ResetView());
}

// Once a panel: NEXT may come before the count-up, and a second unlock would read the
// level as a replay.
void WinView::saveProgress() {
  if (progressSaved_) return;
  progressSaved_ = true;
  Progress& progress = Progress::of(engine());
  progress.recordStars(level, starCount);
  progress.unlockAfterWin(level);
}

Sequence WinView::ResetView() {
  saveProgress();
  if (lvTxt) lvTxt->text = levelTitle(level);
  if (SoundManager* s = sound()) s->playClapHand();
  // starList holds three entries, so a larger count would index past its end. saveProgress() above
  // has already recorded the count uncapped.
  starCount = std::min(starCount, 3);
  co_await waitSeconds(1);
  for (int i = 0; i < starCount; ++i) {
    if (starList[i]) starList[i]->setOn(true);
    if (animator_) animator_->setTrigger("SHAKE");
    co_await waitSeconds(1);
  }
  GameController* gc = controller();
  if (!gc) co_return;
  if (coinBonusTxt) coinBonusTxt->text = bonusText(0);
  // Only the label counts up here; the wallet is paid once after the loop. A bonus of 3 shows +1,
  // +2 and +3 half a second apart. bonusCoin is read again on every pass, so a payment by
  // tapNext() during a wait ends the loop.
  for (int i = 1; i <= gc->bonusCoin; ++i) {
    if (coinBonusTxt) coinBonusTxt->text = bonusText(i);
    if (SoundManager* s = sound()) s->playBuyItemSound();
    co_await waitSeconds(0.5f);
  }
  gc->updateCoin(gc->bonusCoin);
  // Zero marks the bonus as paid: tapNext() then skips it, just as a tap during the count leaves
  // nothing here to add.
  gc->bonusCoin = 0;
  if (starCount >= 3) {
    if (SoundManager* s = sound()) s->playFireWork();
    if (fireWork) fireWork->play();
  }
}

void WinView::tapNext() {
  saveProgress();
  GameController* gc = controller();
  if (gc && gc->bonusCoin > 0) {
    gc->updateCoin(gc->bonusCoin);
    gc->bonusCoin = 0;
  }
  if (SoundManager* s = sound()) {
    s->playClickSound();
    s->stopBgSound();
  }
  engine().loadScene(1);
}

}  // namespace bh
