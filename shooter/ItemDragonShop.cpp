#include "shooter/ItemDragonShop.h"

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "shooter/ShopDragonController.h"

namespace bh {

void ItemDragonShop::onTap() {
  if (SoundManager* s = SoundManager::Instance.get()) s->playClickSound();
  GameController* gc = GameController::Instance.get();
  if (gc && gc->shopController) gc->shopController->tapSpecialBall(type);
}

}  // namespace bh
