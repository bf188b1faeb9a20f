/*
 * Sets up the objects a run relies on: the registry of templates for balls, cells and toasts, the
 * sound manager, the comfort options and the ad managers. ensureRunObjects is the entry point and
 * creates the first three services only where they are missing. The templates hold functions that
 * build an object on demand, so filling the registry paints the art but puts no ball or cell on
 * the board.
 */
#include "art/paint/BallArt.h"
#include "art/paint/SceneArt.h"
#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/BallKind.h"
#include "board/Box.h"
#include "board/StaticSpriteGame.h"
#include "content/AdsContent.h"
#include "content/BagContent.h"
#include "content/BoardContent.h"
#include "content/ContentParts.h"
#include "content/HudContent.h"
#include "content/Layout.h"
#include "content/ShopContent.h"
#include "content/SoundContent.h"
#include "feel/BallStyles.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ComfortOptions.h"
#include "run/Progress.h"

namespace bh::content {

namespace {

ObjectTemplate ballTemplate(Engine& e, int kind) {
  // Only the picture of KIND_DAD_DRAGON is scaled up; its colliders below have the same size as
  // those of the other kinds.
  float size = kind == KIND_DAD_DRAGON ? layout::kBallSize * layout::kDadDragonScale : layout::kBallSize;
  Sprite sprite = e.renderer().makeSprite(drawBoardBall(kind), {size, size});
  // The sprite is captured by value, so the art is painted once per kind and each ball built from
  // this template reuses it.
  return ObjectTemplate("Ball" + std::to_string(kind), [sprite, kind](Engine& en) {
    GameObject* o = en.createObject("Ball" + std::to_string(kind));
    o->tag = "Ball";
    o->layer = en.physics().layer("Default");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = kind == KIND_BABY_DRAGON || kind == KIND_DAD_DRAGON ? "Dragon" : "Ball";
    auto* body = o->addComponent<RigidBody>();
    body->setMass(layout::kBallMass);
    // A ball starts at rest, so its shapes join the physics only when something moves near.
    body->setBodyType(BodyType::Static);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(layout::kBallBoxColliderSize);
    auto* circle = o->addComponent<CircleCollider>();
    circle->setRadius(layout::kBallCircleColliderRadius);
    // A ball starts at rest: its flight collider wakes disabled, so it never enters the world.
    circle->setEnabled(false);
    auto* ball = o->addComponent<Ball>();
    ball->force = layout::kBallForce;
    // The kind is set before paintInStyle receives the ball, so the styling can rely on it.
    ball->ballType = kind;
    paintInStyle(*ball);
    return o;
  });
}

// A cell is found through the board's grid, so it needs no collider.
ObjectTemplate cellTemplate() {
  return ObjectTemplate("Box", [](Engine& en) {
    GameObject* o = en.createObject("Box");
    o->tag = "Box";
    o->addComponent<Box>();
    return o;
  });
}

}  // namespace

GameObject* buildStaticSpriteGame(Engine& e) {
  GameObject* o = e.createObject("StaticSpriteGame");
  auto* registry = o->addComponent<StaticSpriteGame>();
  o->addComponent<BallStyles>();
  // Both ends are included and the order matters: in a list that starts empty, a kind's template
  // sits at index kind - KIND_COLOUR_FIRST. Special balls are added after this loop so that they
  // don't shift those places.
  for (int kind = KIND_COLOUR_FIRST; kind <= KIND_BLOCKER; ++kind) registry->ballPrefabs.push_back(ballTemplate(e, kind));
  addSpecialBallTemplates(e, *registry);
  registry->boxPrefab = cellTemplate();
  addDragonCopies(e, *registry);
  addBoardTemplates(e, *registry);
  registry->toastPrefab = toastTemplate();
  for (const Image& bg : drawBackgrounds())
    registry->bgListSp.push_back(e.renderer().makeSprite(bg, backgroundWorldSize()));
  return o;
}

// Can be called again when another scene starts: a service that is already there is kept as it is,
// and the stored sound switches are loaded only into a newly built manager.
void ensureRunObjects(Engine& e) {
  if (!maybeService<StaticSpriteGame>()) buildStaticSpriteGame(e);
  // The switches as stored, whatever scene the run starts in.
  if (!maybeService<SoundManager>())
    GameController::loadSettingSound(*buildSoundManager(e)->getComponent<SoundManager>(), Progress::of(e));
  if (!maybeService<ComfortOptions>()) e.createObject("ComfortOptions")->addComponent<ComfortOptions>();
  // Unlike the services above, this call has no check here and runs every time.
  buildAdManagers(e);
}

}  // namespace bh::content
