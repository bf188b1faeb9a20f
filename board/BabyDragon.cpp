#include "board/BabyDragon.h"

#include "audio/SoundManager.h"
#include "board/MatrixCore.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"

namespace bh {

namespace {

BoardEvents* boardEvents() {
  MatrixCore* board = service<MatrixCore>();
  return board ? &board->events : nullptr;
}

}  // namespace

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
  if (BoardEvents* events = boardEvents()) events->dragonFreed.emit(asReported());
  GameObject* o = gameObject();
  o->layer = engine().physics().layer("FallingBall");
  transform().setParent(nullptr, true);
  if (auto* r = o->getComponent<RendererComponent>()) r->sortingOrder = 6;
  if (skeletonAnimation) {
    skeletonAnimation->clearTrack(0);
    skeletonAnimation->timeScale = 1;
    skeletonAnimation->setAnimation(0, breakBall, false);
  }
  if (SoundManager* s = maybeService<SoundManager>()) s->playFreeDragonSound();
  invoke("destroyAndCreateDragonUI", 0.8f);
}

void BabyDragon::destroyAndCreateDragonUI() {
  if (BoardEvents* events = boardEvents()) events->dragonFliesOff.emit(asReported());
  engine().destroy(gameObject());
}

BoardDragon BabyDragon::asReported() const {
  return {type == KIND_DAD_DRAGON ? KIND_DAD_DRAGON : KIND_BABY_DRAGON, transform().position()};
}

}  // namespace bh
