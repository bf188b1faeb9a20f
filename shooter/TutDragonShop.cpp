/*
 * Answers each tap event of the tip's animation by opening the real bag and scheduling Close by
 * name one second later.
 */
#include "shooter/TutDragonShop.h"

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shooter/ShopDragonController.h"

namespace bh {

namespace {
// Looked up at each use, since the bag may be gone by the time Close runs.
ShopDragonController* bag() {
  GameController* gc = service<GameController>();
  return gc ? gc->shopController.get() : nullptr;
}
}  // namespace

void TutDragonShop::awake() {
  if (!skeletonG) skeletonG = gameObject()->getComponentInChildren<SkeletonAnimation>(true);
  registerMethod("Close", [this] { Close(); });
}

void TutDragonShop::start() {
  if (skeletonG) skeletonG->onEvent([this](const std::string& name) { handleEvent(name); });
}

void TutDragonShop::handleEvent(const std::string& name) {
  if (name != tapEvent) return;
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
  // Calls showShop directly, so the playing test in the bag's own onTap does not apply here.
  if (ShopDragonController* b = bag()) b->showShop();
  invoke("Close", 1.0f);
}

void TutDragonShop::Close() {
  if (ShopDragonController* b = bag()) b->closeShop();
}

}  // namespace bh
