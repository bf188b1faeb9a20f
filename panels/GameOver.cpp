/*
 * Plays the panel's entrance anew each time it is enabled, the backdrop's fade first and the
 * picture's drop after it, while both buttons leave by loading another scene.
 */
#include "panels/GameOver.h"

#include "audio/SoundManager.h"
#include "panels/PanelSteps.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiImage.h"
#include "run/Progress.h"

namespace bh {

namespace {
// From 1500 down to 0 at 6000 a second, the drop takes a quarter of a second.
constexpr float kDragonStart = 1500;
constexpr float kDragonSpeed = 6000;
}  // namespace

void GameOver::awake() {
  backdrop_ = gameObject()->getComponent<UiImage>();
  if (backdrop_) backdrop_->color.a = 0;
  if (imgDragon) imgDragon->setAnchoredPosition({0, kDragonStart});
}

void GameOver::onEnable() { startSequence(startShow()); }

Sequence GameOver::startShow() {
  // Awake sets the same start values, but a later showing begins with the picture down and the
  // backdrop opaque, so they are set again here.
  if (imgDragon) imgDragon->setAnchoredPosition({0, kDragonStart});
  if (backdrop_) backdrop_->color.a = 0;
  co_await steps_.fadeInBackdrop(backdrop_, 4);
  co_await steps_.dropPicture(imgDragon, 0, kDragonSpeed);
}

void GameOver::tapHome() {
  Progress::of(engine()).unlockNewLevel = false;
  if (SoundManager* s = maybeService<SoundManager>()) {
    s->playClickSound();
    if (s->audioBackground) s->audioBackground->stop();
  }
  engine().loadScene(1);
}

void GameOver::tapReplay() {
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  engine().loadScene(2);
}

}  // namespace bh
