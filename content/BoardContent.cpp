#include "content/BoardContent.h"

#include "board/AutoDestroy.h"
#include "board/BabyDragon.h"
#include "board/BotBorder.h"
#include "board/StaticSpriteGame.h"
#include "board/TailOb.h"
#include "content/ShooterContent.h"
#include "content/anim/LevelAnimations.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"

namespace bh::content {

namespace {

ObjectTemplate explosionTemplate(Engine& e) {
  BallAnims anims = ballAnimations(e.renderer());
  return ObjectTemplate("Explode", [anims](Engine& en) {
    GameObject* o = en.createObject("Explode");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = anims.burst;
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.pop, false);
    o->addComponent<AutoDestroy>()->TimeToDestroy = anims.pop->duration();
    return o;
  });
}

ObjectTemplate trailTemplate(Engine& e) {
  TrailAnims anims = trailAnimations(e.renderer());
  return ObjectTemplate("TailOb", [anims](Engine& en) {
    GameObject* o = en.createObject("TailOb");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = anims.sprite;
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>();
    o->addComponent<TailOb>()->aniRefList = anims.aniRefList;
    return o;
  });
}

// The plain dragon ball with the parts that free it: its idle wiggle and break-out.
ObjectTemplate dragonBall(const ObjectTemplate& ball, int32_t type, DragonBallAnims anims) {
  return ObjectTemplate(ball.name(), [ball, type, anims](Engine& en) {
    GameObject* o = ball.build(en);
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.idle, true);
    auto* dragon = o->addComponent<BabyDragon>();
    dragon->type = type;
    dragon->breakBall = anims.breakBall;
    return o;
  });
}

}  // namespace

void addBoardTemplates(Engine& e, StaticSpriteGame& registry) {
  registry.explodePrefab = explosionTemplate(e);
  registry.tailOb = trailTemplate(e);
  if (registry.ballPrefabs.size() > 6) {
    registry.ballPrefabs[5] = dragonBall(registry.ballPrefabs[5], 5, babyDragonAnimations(e.renderer()));
    registry.ballPrefabs[6] = dragonBall(registry.ballPrefabs[6], 6, dadDragonAnimations(e.renderer()));
  }
}

void buildPlayContent(Engine& e, GameController& gc) {
  if (GameObject* bottom = e.find("BottomBorder")) bottom->addComponent<BotBorder>();
  buildShooter(e, gc);
}

}  // namespace bh::content
