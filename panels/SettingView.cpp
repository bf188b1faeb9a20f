/*
 * Shows and flips switches whose state lives elsewhere: music and effects in the sound manager,
 * comfort choices in ComfortOptions. Each tap changes the owner's value first and then redraws the
 * pictures from it, so the panel keeps no copy that could drift. Cancel only starts the closing
 * animation, and finishGoneView does the actual hiding; replay and home skip that animation and
 * load a scene directly.
 */
#include "panels/SettingView.h"

#include <utility>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "run/Progress.h"

namespace bh {

namespace {
SoundManager* sound() { return maybeService<SoundManager>(); }

void showPicture(const Ref<UiButton>& button, const Sprite& picture) {
  if (!button) return;
  if (auto* image = button->gameObject()->getComponent<UiImage>()) image->sprite = picture;
}

void click() {
  if (SoundManager* s = sound()) s->playClickSound();
}
}  // namespace

void SettingView::awake() {
  animator_ = gameObject()->getComponent<UiAnimator>();
  // The closing step is reached through this string, so it has to match the name the animation
  // calls.
  registerMethod("finishGoneView", [this] { finishGoneView(); });
}

void SettingView::onEnable() {
  // The panel may have been left on the second page, and the switches may have changed while it
  // was hidden, so each opening resets the page and redraws everything.
  showPage(false);
  showSwitches();
  showOptions();
}

void SettingView::showSwitches() {
  SoundManager* s = sound();
  if (!s) return;
  showPicture(imgBgSound, s->isBackGroundSoundEnable ? bgOnSp : bgOffSp);
  showPicture(imgEffect, s->isEffectSoundEnable ? effectOnSp : effectOffSp);
}

void SettingView::showOptions() {
  // The pairs refer to the button members without copying them, which is fine as the array lives
  // only for this call. A new comfort switch needs a row here and a tap method of its own.
  const std::pair<const Ref<UiButton>&, Comfort> switches[] = {
      {imgLeftHanded, Comfort::LeftHanded},     {imgReducedMotion, Comfort::ReducedMotion},
      {imgBallSymbols, Comfort::BallSymbols},   {imgHighContrast, Comfort::HighContrast},
      {imgAimGuide, Comfort::FullAimPath}};
  for (const auto& [button, option] : switches)
    showPicture(button, ComfortOptions::current(option) ? optionOnSp : optionOffSp);
}

void SettingView::showPage(bool comfort) {
  // The two pages get opposite states, so one call both shows a page and hides the other.
  if (soundPage) soundPage->setActive(!comfort);
  if (comfortPage) comfortPage->setActive(comfort);
}

void SettingView::tapNextPage() {
  showPage(true);
  click();
}

void SettingView::tapPrevPage() {
  showPage(false);
  click();
}

void SettingView::switchOption(Comfort option) {
  // Toggling has to come before the redraw, which reads the current values back.
  if (ComfortOptions* options = maybeService<ComfortOptions>()) options->toggle(option);
  showOptions();
  click();
}

void SettingView::tapLeftHanded() { switchOption(Comfort::LeftHanded); }
void SettingView::tapReducedMotion() { switchOption(Comfort::ReducedMotion); }
void SettingView::tapBallSymbols() { switchOption(Comfort::BallSymbols); }
void SettingView::tapHighContrast() { switchOption(Comfort::HighContrast); }
void SettingView::tapAimGuide() { switchOption(Comfort::FullAimPath); }

void SettingView::tapMusic() {
  SoundManager* s = sound();
  if (!s) return;
  s->isBackGroundSoundEnable = !s->isBackGroundSoundEnable;
  showSwitches();
  // The switch is already flipped here, so true means music was just turned on. The map's panel
  // starts and stops the map tune, while other panels use the background tune and its audio
  // source.
  if (s->isBackGroundSoundEnable) mapTune ? s->playMapBg() : s->playBgSound();
  else if (mapTune) s->stopMapBg();
  else if (s->audioBackground) s->audioBackground->stop();
  s->playClickSound();
}

// The click comes after the flip, so it is heard only when effects were just turned on.
void SettingView::tapEffect() {
  SoundManager* s = sound();
  if (!s) return;
  s->isEffectSoundEnable = !s->isEffectSoundEnable;
  showSwitches();
  s->playClickSound();
}

// Every way out stores the switches: a change made before replay or home would
// otherwise be lost at the next launch.
void SettingView::saveSwitches() { GameController::saveSettingSound(); }

void SettingView::tapCancel() {
  saveSwitches();
  // The panel is still active when this returns; the animation has to play out before
  // finishGoneView hides it.
  if (animator_) animator_->setTrigger("Gone");
  if (SoundManager* s = sound()) s->playClickAndHidePanel();
}

// Outside a level (the title, the map) the panel only hides itself.
void SettingView::finishGoneView() {
  GameController* gc = maybeService<GameController>();
  if (!gc) {
    gameObject()->setActive(false);
    return;
  }
  // In a level the controller's state changes together with the panel's hiding, so play resumes
  // only after the closing animation.
  gc->currentGameState = GAME_PLAYING;
  if (gc->settingView) gc->settingView->setActive(false);
}

void SettingView::tapReplay() {
  saveSwitches();
  click();
  engine().loadScene(2);
}

void SettingView::tapHome() {
  saveSwitches();
  // Unlike replay, going home also clears the pending unlock flag and stops the background music
  // before the scene changes.
  Progress::of(engine()).unlockNewLevel = false;
  click();
  if (SoundManager* s = sound())
    if (s->audioBackground) s->audioBackground->stop();
  engine().loadScene(1);
}

}  // namespace bh
