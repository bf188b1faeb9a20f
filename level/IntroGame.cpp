/*
 * Plays the intro as one long sequence: darken the level, show three tips in turn, lighten it
 * again and hand play to the controller through finishIntro. Only the aiming tip waits for the
 * player, by way of the isTick flag that tapTick sets; the rest run on fixed times. Moving the
 * overlay and the bag between sorting layers changes what the darkness covers at each step.
 */
#include "level/IntroGame.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/ShopDragonController.h"

namespace bh {

namespace {

GameController* controller() { return service<GameController>(); }
SoundManager* sound() { return maybeService<SoundManager>(); }

void setActive(const Ref<GameObject>& o, bool active) {
  if (o) o->setActive(active);
}

void placeBag(const char* layer, int order) {
  GameController* gc = controller();
  if (!gc || !gc->shopController) return;
  if (auto* r = gc->shopController->gameObject()->getComponent<RendererComponent>()) {
    r->sortingLayer = layer;
    r->sortingOrder = order;
  }
}

// The aiming tutorial leaves through its animator's "Gone" trigger, whose clip hides it.
void setTrigger(const Ref<GameObject>& o, const std::string& trigger) {
  if (!o) return;
  for (const auto& c : o->components()) c->callMethod(trigger);
}

}  // namespace

void IntroGame::awake() { overlay_ = gameObject()->getComponent<SpriteRenderer>(); }

void IntroGame::tapTick() {
  isTick = true;
  if (SoundManager* s = sound()) s->playClickSound();
}

Sequence IntroGame::startIntroGAme() {
  Ref<IntroGame> self(this);
  // Either object can go away during a wait, so this is asked after each one before a member or
  // the controller is touched. The controller is looked up afresh each time, not kept as a
  // pointer.
  auto gone = [&] { return !self || !controller(); };
  co_await waitSeconds(1.3f);
  if (gone()) co_return;
  controller()->currentGameState = GAME_INTRO;
  placeBag("Default", 25);
  setOverlayAlpha(0);
  // Reaches 0.7 in about 0.35 seconds; the closing fade at rate 0.5 takes about 1.4.
  co_await fadeTo(0.7f, 2);
  if (gone()) co_return;

  placeOverlay("Mask", 1);
  setActive(controller()->shotAndAim, true);
  co_await waitSeconds(0.2f);
  if (gone()) co_return;
  if (SoundManager* s = sound()) s->playFireSound();
  // Ends on a tick or after 10 seconds, so the intro cannot hang here. The flag is not cleared
  // first, so an earlier tick ends the wait at once.
  for (float t = 0; !isTick && t < 10;) {
    t += engine().time().deltaTime;
    co_await endOfFrame();
    if (gone()) co_return;
  }
  setTrigger(controller()->shotAndAim, "Gone");
  if (SoundManager* s = sound()) s->playClickAndHidePanel();
  co_await waitSeconds(0.5f);
  if (gone()) co_return;

  placeOverlay("Gun", 0);
  setActive(controller()->tapToSwapTip, true);
  co_await waitSeconds(2.2f);
  if (gone()) co_return;
  setActive(controller()->tapToSwapTip, false);
  co_await waitSeconds(0.5f);
  if (gone()) co_return;

  // In the same layer, the bag at 22 is drawn over the overlay at 20 and stays bright while its
  // tip shows.
  placeOverlay("Gun", 20);
  placeBag("Gun", 22);
  setActive(controller()->specialShopTip, true);
  co_await waitSeconds(2.2f);
  if (gone()) co_return;
  setActive(controller()->specialShopTip, false);
  co_await waitSeconds(1.0f);
  if (gone()) co_return;

  co_await fadeTo(0, 0.5f);
  if (gone()) co_return;
  controller()->finishIntro();
}

// Moves the overlay's alpha towards target at rate per second, one step a frame.
Sequence IntroGame::fadeTo(float target, float rate) {
  Ref<IntroGame> self(this);
  // With no overlay the fade starts at its target and ends without waiting a frame.
  float a = overlay_ ? overlay_->color.a : target;
  while (self && a != target) {
    float step = rate * engine().time().deltaTime;
    // The clamp lands exactly on target, which the loop's != test relies on to stop.
    a = a < target ? std::min(a + step, target) : std::max(a - step, target);
    setOverlayAlpha(a);
    co_await endOfFrame();
  }
}

void IntroGame::setOverlayAlpha(float a) {
  if (overlay_) overlay_->color.a = a;
}

void IntroGame::placeOverlay(const char* layer, int order) {
  if (!overlay_) return;
  overlay_->sortingLayer = layer;
  overlay_->sortingOrder = order;
}

}  // namespace bh
