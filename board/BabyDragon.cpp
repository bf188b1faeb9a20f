#include "board/BabyDragon.h"

#include "audio/SoundManager.h"
#include "board/StaticSpriteGame.h"
#include "level/Dragon.h"
#include "level/GameController.h"
#include "level/TargetIcon.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/SkeletonAnimation.h"

namespace bh {

void BabyDragon::awake() {
  skeletonAnimation = gameObject()->getComponent<SkeletonAnimation>();
  // Dragons on the board idle out of step with each other.
  if (skeletonAnimation) skeletonAnimation->timeScale = engine().random().range(0.2f, 1.1f);
  registerMethod("destroyAndCreateDragonUI", [this] { destroyAndCreateDragonUI(); });
}

void BabyDragon::freeDragon() {
  // A second free in the frame of the first, by the pass and the bottom border together,
  // would make a second copy and count the rescue twice.
  if (freed_) return;
  freed_ = true;
  if (GameController* gc = GameController::Instance.get(); gc && gc->dragonPlayer)
    gc->dragonPlayer->setDragonState(DRAGON_ANI_GREET);
  GameObject* o = gameObject();
  o->layer = engine().physics().layer("FallingBall");
  transform().setParent(nullptr, true);
  if (auto* r = o->getComponent<RendererComponent>()) r->sortingOrder = 6;
  if (skeletonAnimation) {
    skeletonAnimation->clearTrack(0);
    skeletonAnimation->timeScale = 1;
    skeletonAnimation->setAnimation(0, breakBall, false);
  }
  if (SoundManager* s = SoundManager::Instance.get()) s->playFreeDragonSound();
  invoke("destroyAndCreateDragonUI", 0.8f);
}

void BabyDragon::destroyAndCreateDragonUI() {
  StaticSpriteGame* sprites = StaticSpriteGame::Instance.get();
  GameController* gc = GameController::Instance.get();
  if (sprites && gc && gc->targetIcon) {
    const ObjectTemplate& copy = type == KIND_DAD_DRAGON ? sprites->dadDragonUIPrefab : sprites->dragonBabyUIPrefab;
    Vec2 screen = transform().position().xy();
    if (Camera* cam = Camera::main()) screen = cam->worldToScreen(screen);
    if (copy)
      if (Ref<GameObject> ui = engine().instantiate(copy, {screen, 0}, 0, gc->targetIcon->gameObject()))
        ui->transform.localScale = {1, 1, 0};
  }
  engine().destroy(gameObject());
}

}  // namespace bh
