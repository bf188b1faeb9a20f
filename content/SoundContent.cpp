/*
 * Creates the sound manager's object and hands it the clips of the shared sound bank, one field at
 * a time. The object is switched off before the component is added and on again at the end.
 */
#include "content/SoundContent.h"

#include "art/sound/SoundBank.h"
#include "audio/SoundManager.h"
#include "platform/core/Engine.h"

namespace bh {

GameObject* buildSoundManager(Engine& engine) {
  const SoundBank& b = soundBank();
  GameObject* o = engine.createObject("SoundManager");
  // Inactive while the clips are set, so the manager wakes with them even outside a build.
  o->setActive(false);
  auto* m = o->addComponent<SoundManager>();
  m->clipRotateMap = b.rotateMap;
  m->clipFire = b.fire;
  m->clipStopBall = b.stopBall;
  m->clipBallBroken = b.ballBroken;
  m->clipSwapItem = b.swapItem;
  m->clipHitBorder = b.hitBorder;
  m->clipBoing = b.boing;
  m->clipStar = b.star;
  m->clipFireWork = b.fireWork;
  m->clipClapHand = b.clapHand;
  m->clipLightningSound = b.lightning;
  m->clipBackground = b.background;
  m->clipBombEplode = b.bombExplode;
  m->clipClick = b.click;
  m->clipGotDragon = b.gotDragon;
  m->clipDragonWing = b.dragonWing;
  m->clipFreeBabyDragon = b.freeBabyDragon;
  m->clipWarning = b.warning;
  m->clipMap = b.map;
  m->clipClearFog = b.clearFog;
  m->clipGreat = b.great;
  m->clipPerfect = b.perfect;
  m->clipNice = b.nice;
  m->clipGameOver = b.gameOver;
  m->clipSpecialFire = b.specialFire;
  m->clipWin = b.win;
  m->clipBuyItem = b.buyItem;
  // This has to stay below the last clip assignment: a clip set after it would still be missing
  // when the manager wakes. A new clip therefore goes above this line.
  o->setActive(true);
  return o;
}

}  // namespace bh
