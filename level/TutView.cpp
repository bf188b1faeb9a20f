/*
 * Closes its own object on a timed call or a press, whichever comes first; each enabling starts
 * the timer again.
 */
#include "level/TutView.h"

#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

void TutView::awake() { registerMethod("hide", [this] { hide(); }); }

void TutView::onEnable() {
  if (SoundManager* s = maybeService<SoundManager>()) s->playFireSound();
  invoke("hide", showSeconds);
}

void TutView::update() {
  if (engine().input().pressedThisFrame()) hide();
}

void TutView::updateGameMode(GAME_MODE modeGame) {
  if (modeGame != GAME_CLASSIC && modeGame != GAME_ROUND) return;
  bool round = modeGame == GAME_ROUND;
  if (dadDragon) dadDragon->setActive(round);
  if (babyDragon) babyDragon->setActive(!round);
}

void TutView::hide() {
  // A press leaves the timed call pending, and it could cut short a card shown again within
  // showSeconds.
  cancelInvoke("hide");
  gameObject()->setActive(false);
}

}  // namespace bh
