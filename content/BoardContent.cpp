/*
 * Supplies the board's effect templates and adds the play-time parts to a scene's existing board.
 * The templates draw their pictures and animations once, when registered, and every copy shares
 * them; the lightning and explosion copies remove themselves when their animation ends. The dragon
 * slots are replaced by wrappers around the plain balls they held. Building the play content then
 * adds the round lock and the feedback object to the board found in the scene, and finishes with
 * the shooter.
 */
#include "content/BoardContent.h"

#include "art/anim/LevelAnimations.h"
#include "art/paint/EffectArt.h"
#include "board/AutoDestroy.h"
#include "board/BabyDragon.h"
#include "board/BallKind.h"
#include "board/BotBorder.h"
#include "board/LockLevelRounded.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "board/TailOb.h"
#include "content/Layout.h"
#include "content/ShooterContent.h"
#include "feel/BoardFeel.h"
#include "feel/FallingBallLooks.h"
#include "feel/ScorePopups.h"
#include "feel/ScreenShake.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace bh::content {

namespace {

// The lightning strike: a bolt across the whole playfield, world units.
constexpr Vec2 kBoltSize{12.4f, 1.6f};
// Used for the animation's length, its fade and the object's lifetime, so the bolt is gone just as
// it turns transparent.
constexpr float kBoltSeconds = 0.45f;

// Falling balls seem to land on the top of the banner strip at the bottom of the view.
constexpr float kBannerStripHeight = 1.6f;
// The height of a ball's centre when its lower edge touches the strip: the bottom of the view,
// plus the strip, plus half a ball.
constexpr float kFallingBallFloor =
    layout::kCameraPosition.y - layout::kCameraHalfHeight + kBannerStripHeight + layout::kBallSize * 0.5f;

// Flickers between the bolt's shapes, flares and fades out.
AnimationRef strikeAnimation(std::vector<Sprite> shapes) {
  AnimationDef def;
  def.name = "lightningStrike";
  def.duration = kBoltSeconds;
  def.frames = std::move(shapes);
  def.pose = [](float t) {
    Pose p;
    // Steps through the shapes 30 times a second and wraps round, so the index stays valid however
    // few shapes there are, as long as there is one.
    p.frame = static_cast<int>(t * 30) % kLightningBoltShapes;
    // Fades in over the first 0.05 s and out over the last 0.2 s. At t = 0.35 in is 1 and out is
    // 0.1 / 0.2 = 0.5, which halves the alpha and gives a height scale of 0.85 + 0.15 = 1.0.
    float in = clamp01(t / 0.05f), out = clamp01((kBoltSeconds - t) / 0.2f);
    // Switches between full and three-quarter brightness every 0.025 s, out of step with the shape
    // changes.
    float flicker = (static_cast<int>(t * 40) % 2 == 0) ? 1.0f : 0.75f;
    p.alpha = in * out * flicker;
    p.scale = {1, 0.85f + 0.3f * in * out};
    return p;
  };
  return makeAnimation(std::move(def));
}

ObjectTemplate lightningTemplate(Engine& e) {
  std::vector<Sprite> shapes;
  for (int i = 0; i < kLightningBoltShapes; ++i) shapes.push_back(e.renderer().makeSprite(drawLightningBolt(i), kBoltSize));
  AnimationRef strike = strikeAnimation(shapes);
  return ObjectTemplate("Lightning", [shapes, strike](Engine& en) {
    GameObject* o = en.createObject("Lightning");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = shapes.front();
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>()->setAnimation(0, strike, false);
    o->addComponent<AutoDestroy>()->TimeToDestroy = kBoltSeconds;
    return o;
  });
}

// The round board's wheel sits on the container; the level file's mode switches it on.
void addRoundLock(MatrixCore& board) {
  if (!board.container) return;
  // Added disabled, so a level that is not round plays without the wheel.
  board.container->addComponent<LockLevelRounded>()->setEnabled(false);
}

ObjectTemplate explosionTemplate(Engine& e) {
  BallAnims anims = ballAnimations(e.renderer());
  return ObjectTemplate("Explode", [anims](Engine& en) {
    GameObject* o = en.createObject("Explode");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = anims.burst;
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.pop, false);
    // The lifetime is read from the animation itself, so a change to the pop's length needs no
    // change here.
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
  // The plain ball must be captured by copy. The caller stores the result in the very slot that
  // ball refers to, so a reference would make the template build itself without end.
  return ObjectTemplate(ball.name(), [ball, type, anims](Engine& en) {
    GameObject* o = ball.build(en);
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.idle, true);
    auto* dragon = o->addComponent<BabyDragon>();
    dragon->type = type;
    dragon->breakBall = anims.breakBall;
    return o;
  });
}

// The board's feel on one object; the shake goes on the main camera.
void addBoardFeel(Engine& e, MatrixCore& board) {
  GameObject* o = e.createObject("BoardFeel");
  auto* particles = o->addComponent<ParticleRenderer>();
  particles->sortingLayer = "Effect";
  auto* popups = o->addComponent<ScorePopups>();
  popups->sortingLayer = "Effect";
  popups->sortingOrder = 10;
  // Drawn where the falling balls themselves would be.
  auto* falling = o->addComponent<FallingBallLooks>();
  falling->sortingLayer = "Ball";
  falling->sortingOrder = 1;
  falling->floorY = kFallingBallFloor;
  auto* feel = o->addComponent<BoardFeel>();
  feel->particles = particles;
  feel->popups = popups;
  feel->falling = falling;
  // With no camera tagged MainCamera the shake is left unset and the rest of the feel is still
  // built.
  if (GameObject* camera = e.findWithTag("MainCamera")) feel->shake = camera->addComponent<ScreenShake>();
  feel->looks = feelLooks(e.renderer());
  // Listening starts only after the fields are filled, so no board event can reach a half-built
  // object.
  feel->listenTo(board.events);
}

}  // namespace

void addBoardTemplates(Engine& e, StaticSpriteGame& registry) {
  registry.explodePrefab = explosionTemplate(e);
  registry.tailOb = trailTemplate(e);
  registry.lightningPrefab = lightningTemplate(e);
  // The kinds serve as indexes into the list. If it is too short to hold the dad dragon, both
  // dragon slots are left alone.
  if (registry.ballPrefabs.size() > KIND_DAD_DRAGON) {
    ObjectTemplate& baby = registry.ballPrefabs[KIND_BABY_DRAGON];
    ObjectTemplate& dad = registry.ballPrefabs[KIND_DAD_DRAGON];
    // Wraps whatever the slot holds now, so this must run once per registry; a second run would
    // give each dragon its parts twice.
    baby = dragonBall(baby, KIND_BABY_DRAGON, babyDragonAnimations(e.renderer()));
    dad = dragonBall(dad, KIND_DAD_DRAGON, dadDragonAnimations(e.renderer()));
  }
}

void buildPlayContent(Engine& e, GameController& gc) {
  if (GameObject* bottom = e.find("BottomBorder")) bottom->addComponent<BotBorder>();
  // Without a board the lock and the feel are skipped, but the shooter is built all the same.
  if (auto* board = e.findObjectOfType<MatrixCore>()) {
    addRoundLock(*board);
    addBoardFeel(e, *board);
  }
  buildShooter(e, gc);
}

}  // namespace bh::content
