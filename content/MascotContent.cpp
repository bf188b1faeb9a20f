#include "content/MascotContent.h"

#include "art/anim/MascotAnimations.h"
#include "content/Layout.h"
#include "feel/HandedSide.h"
#include "level/Dragon.h"
#include "level/GameController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace bh::content {

namespace {
// Standing left of the gun (right for a left-handed player), level with the shots badge
// and clear of the bottom banner.
constexpr float kMascotSize = 3.2f;
constexpr Vec3 kMascotFeet{layout::kGunPosition.x - 3.35f, layout::kGunPosition.y - 0.6f, 0};
static_assert(kMascotFeet.x - kMascotSize * 0.5f > layout::kWallInnerLeft);
}  // namespace

GameObject* buildMascot(Engine& e, GameController& gc) {
  MascotAnims anims = mascotAnimations(e.renderer());
  GameObject* o = e.createObject("DragonPlayer");
  o->transform.localPosition = kMascotFeet;
  changeSidesWithHand(o, layout::kGunPosition.x, true);
  auto* renderer = o->addComponent<SpriteRenderer>();
  renderer->sprite = anims.sprite;
  renderer->sprite.size = {kMascotSize, kMascotSize};
  renderer->sortingLayer = "Default";
  renderer->sortingOrder = 2;
  auto* skeleton = o->addComponent<SkeletonAnimation>();
  auto* dragon = o->addComponent<Dragon>();
  dragon->sayHello = anims.sayHello;
  dragon->sitDown = anims.sitDown;
  dragon->standUp = anims.standUp;
  dragon->stillSit = anims.stillSit;
  dragon->greeting = anims.greeting;
  dragon->sket = anims.sket;
  dragon->sket2 = anims.sket2;
  dragon->idle = anims.idle;
  dragon->smile = anims.smile;
  dragon->blink = anims.blink;
  dragon->fire = anims.fire;
  dragon->cool = anims.cool;
  dragon->move10 = anims.move10;
  dragon->move5 = anims.move5;
  // The scene starts the greeting itself; the component plays nothing until told.
  skeleton->setAnimation(0, anims.idle, true);
  skeleton->setAnimation(1, anims.sayHello, false);
  gc.dragonPlayer = dragon;
  return o;
}

}  // namespace bh::content
