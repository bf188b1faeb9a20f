/*
 * Sells special balls for coins, working directly on the game controller's wallet and counters.
 * One index ties everything together: it picks the price in costList, the cell in cellShopsList
 * and the counter to raise, so the three must keep the same order. A purchase changes coins and
 * stock, refreshes the texts, saves and then shows a toast, while a refusal changes nothing and
 * only warns. Closing runs through the animation to finishGoneView.
 */
#include "panels/Shopview.h"

#include <string>

#include "audio/SoundManager.h"
#include "board/StaticSpriteGame.h"
#include "level/GameController.h"
#include "panels/CellShop.h"
#include "panels/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/Image.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"

namespace bh {

namespace {
GameController* controller() { return maybeService<GameController>(); }
SoundManager* sound() { return maybeService<SoundManager>(); }
const Color kRefused = hexColor(0xff0000);
const Color kBought = hexColor(0xffff00);

// Returns the counter's address so that the caller can raise it in place. Any index past 2 gives
// null, even if costList has a price for it.
int32_t* offerStock(GameController& gc, int index) {
  switch (index) {
    case 0: return &gc.bombBall_Quantity;
    case 1: return &gc.lightningBall_Quantity;
    case 2: return &gc.fireBall_Quantity;
  }
  return nullptr;
}

void show(const Ref<UiText>& text, int32_t n) {
  if (text) text->text = std::to_string(n);
}

Vec2 anchoredOf(const GameObject* o) {
  const UiElement* element = o ? o->getComponent<UiElement>() : nullptr;
  return element ? element->anchoredPosition() : Vec2{};
}

// Where a UI object shows in the panel: its anchored position and its parents' up to it.
Vec2 placeIn(const GameObject* panel, const GameObject* o) {
  Vec2 at;
  // The panel's own position is left out. An object at (10, 20) in a cell at (0, -100) gives (10,
  // -80).
  for (; o && o != panel; o = o->transform.parent()) at += anchoredOf(o);
  return at;
}
}  // namespace

void Shopview::awake() {
  animator_ = gameObject()->getComponent<UiAnimator>();
  registerMethod("finishGoneView", [this] { finishGoneView(); });
}

void Shopview::start() {
  // Stops at the shorter list, so a cell without a price is not set up. An empty cell is skipped
  // without shifting the indices after it.
  for (size_t i = 0; i < costList.size() && i < cellShopsList.size(); ++i) {
    if (!cellShopsList[i]) continue;
    cellShopsList[i]->index = static_cast<int32_t>(i);
    cellShopsList[i]->setCost(costList[i]);
  }
}

void Shopview::resetView() {
  GameController* gc = controller();
  if (!gc) return;
  show(textSumCoin, gc->sumCoin);
  show(txtSumBomb, gc->bombBall_Quantity);
  show(txtSumLightning, gc->lightningBall_Quantity);
  show(txtSumFire, gc->fireBall_Quantity);
}

// An index without an offer buys nothing.
void Shopview::tapBuyButtonAtIndex(int index) {
  GameController* gc = controller();
  if (!gc || index < 0 || static_cast<size_t>(index) >= costList.size()) return;
  int32_t* stock = offerStock(*gc, index);
  if (!stock) return;
  // The cell only decides where the toast appears; without one the purchase still goes through and
  // the toast is placed at (0, 0).
  const CellShop* cell = static_cast<size_t>(index) < cellShopsList.size() ? cellShopsList[index].get() : nullptr;
  Vec2 cellAt = cell ? placeIn(gameObject(), cell->gameObject()) : Vec2{};
  int32_t price = costList[index];
  // Having exactly the price is enough: 100 coins buy an offer of 100 and leave 0.
  if (gc->sumCoin < price) {
    if (SoundManager* s = sound()) s->playWarningSound();
    showToast("Need More Coins", kRefused, cellAt);
    return;
  }
  if (SoundManager* s = sound()) s->playBuyItemSound();
  gc->sumCoin -= price;
  show(textSumCoin, gc->sumCoin);
  *stock += 1;
  resetView();
  gc->updateCoin(0);
  // Saving comes after both the payment and the added ball, so neither is saved without the other.
  gc->saveGame();
  const UiText* firstText = cell ? cell->gameObject()->getComponentInChildren<UiText>(true) : nullptr;
  showToast(std::to_string(price), kBought, firstText ? placeIn(gameObject(), firstText->gameObject()) : cellAt);
}

void Shopview::showToast(const std::string& text, Color color, Vec2 at) {
  StaticSpriteGame* registry = maybeService<StaticSpriteGame>();
  if (!registry) return;
  // The toast becomes a child of the panel, which is why callers pass a position measured within
  // it.
  Ref<Toast> toast = engine().instantiate<Toast>(registry->toastPrefab, {}, 0, gameObject());
  if (!toast) return;
  toast->transform().localScale = {1, 1, 1};
  if (auto* element = toast->gameObject()->getComponent<UiElement>()) element->setAnchoredPosition(at);
  toast->setText(text);
  toast->setColor(color);
  // Comes last because the text and position set above decide how far the line reaches.
  toast->keepInside(toastHalfWidth);
}

void Shopview::tapCancel() {
  if (animator_) animator_->setTrigger("Gone");
  if (SoundManager* s = sound()) s->playClickAndHidePanel();
}

void Shopview::finishGoneView() {
  GameController* gc = controller();
  if (!gc) return;
  // Play resumes here and not in tapCancel, so the state stays unchanged while the closing
  // animation runs.
  gc->currentGameState = GAME_PLAYING;
  if (gc->shopView) gc->shopView->setActive(false);
}

}  // namespace bh
