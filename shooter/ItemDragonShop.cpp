/*
 * A tap plays the click, then passes this icon's kind to the bag, which checks the level state and
 * stock itself.
 */
#include "shooter/ItemDragonShop.h"

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/core/Services.h"
#include "shooter/ShopDragonController.h"

namespace bh {

void ItemDragonShop::onTap() {
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  GameController* gc = service<GameController>();
  if (gc && gc->shopController) gc->shopController->tapSpecialBall(type);
}

}  // namespace bh
