#include "shooter/ShopDragonController.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/TextRenderer.h"
#include "shooter/Gunn.h"
#include "shooter/ItemDragonShop.h"

namespace bh {

namespace {

GameController* controller() { return service<GameController>(); }

// The level controller's stock count of a kind; nullptr for anything but a special kind.
int32_t* stockOf(GameController& gc, SPECIALBALL_TYPE type) {
  switch (type) {
    case SPECIAL_LIGHTNING: return &gc.lightningBall_Quantity;
    case SPECIAL_BOOM: return &gc.bombBall_Quantity;
    case SPECIAL_FIRE: return &gc.fireBall_Quantity;
    case SPECIAL_NONE: break;
  }
  return nullptr;
}

void show(const Ref<TextRenderer>& text, int32_t count) {
  if (text) text->text = std::to_string(count);
}

}  // namespace

void ShopDragonController::start() {
  isShowShop = false;
  currentLocationToGoList.assign(listItem.size(), locationBag);
  closeShop();
}

void ShopDragonController::update() {
  float k = std::clamp(10.5f * engine().time().deltaTime, 0.0f, 1.0f);
  Vec3 scale{currentScale, currentScale, currentScale};
  size_t n = std::min(listItem.size(), currentLocationToGoList.size());
  for (size_t i = 0; i < n; ++i) {
    GameObject* icon = listItem[i].get();
    if (!icon) continue;
    Transform& t = icon->transform;
    t.localPosition += (currentLocationToGoList[i] - t.localPosition) * k;
    t.localScale += (scale - t.localScale) * k;
  }
}

void ShopDragonController::onTap() {
  GameController* gc = controller();
  if (!gc || gc->currentGameState != GAME_PLAYING) return;
  engine().log("tap rong shop");
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  if (isShowShop) closeShop();
  else showShop();
}

void ShopDragonController::resetView() {
  GameController* gc = controller();
  if (!gc) return;
  show(textCountBallFire, gc->fireBall_Quantity);
  show(textCountBallBomb, gc->bombBall_Quantity);
  show(textCountBallLightning, gc->lightningBall_Quantity);
}

void ShopDragonController::showShop() {
  resetView();
  aimIconsAt(true);
}

void ShopDragonController::closeShop() { aimIconsAt(false); }

// The level controller may fold the bag before the bag's own first frame, so the target
// list is sized here too. Folded icons take no taps: shrunk to a point at the bag, they
// would still catch a tap there and spend a ball the player never saw.
void ShopDragonController::aimIconsAt(bool open) {
  isShowShop = open;
  currentLocationToGoList.resize(listItem.size());
  for (size_t i = 0; i < currentLocationToGoList.size(); ++i)
    currentLocationToGoList[i] = open && i < locationItemList.size() ? locationItemList[i] : locationBag;
  currentScale = open ? 1.0f : 0.0f;
  for (const Ref<GameObject>& icon : listItem)
    if (auto* item = icon ? icon->getComponent<ItemDragonShop>() : nullptr) item->setEnabled(open);
}

void ShopDragonController::tapSpecialBall(SPECIALBALL_TYPE type) {
  GameController* gc = controller();
  if (!gc || gc->currentGameState != GAME_PLAYING || !gc->gun || !gc->gun->readyToFire) return;
  int32_t* count = stockOf(*gc, type);
  if (!count) return;
  if (*count < 1) {
    gc->tapShopBt();
    return;
  }
  // Refund first: choosing the kind already loaded then costs nothing.
  refundItem();
  *count -= 1;
  gc->gun->chooseSpecialBall(type);
  resetView();
  gc->saveGame();
}

void ShopDragonController::refundItem() {
  GameController* gc = controller();
  if (!gc || !gc->gun || !gc->gun->fireBall) return;
  if (int32_t* count = stockOf(*gc, gc->gun->fireBall->specialType)) *count += 1;
}

}  // namespace bh
