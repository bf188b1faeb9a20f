/*
 * Shows one of two dragon faces by game mode and forwards a catch to the face in use, which raises
 * the rescue count itself.
 */
#include "level/TargetIcon.h"

#include "audio/SoundManager.h"
#include "level/TargetDragon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

void TargetIcon::updateMode(GAME_MODE modeGame) {
  // Stored before the check, so an unsupported mode also silences gotItem until a supported one is
  // set.
  gMode = modeGame;
  if (gMode != GAME_CLASSIC && gMode != GAME_ROUND) return;
  bool round = gMode == GAME_ROUND;
  if (babyDragon) babyDragon->gameObject()->setActive(!round);
  if (dadDragon) dadDragon->gameObject()->setActive(round);
}

void TargetIcon::gotItem() {
  if (gMode != GAME_CLASSIC && gMode != GAME_ROUND) return;
  if (SoundManager* s = maybeService<SoundManager>()) s->playGotDragonSound();
  Ref<TargetDragon>& icon = gMode == GAME_ROUND ? dadDragon : babyDragon;
  if (icon) icon->gotItem();
}

}  // namespace bh
