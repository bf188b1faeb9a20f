/*
 * Carries a ball through its life: resting in a cell, shot from the gun, falling or bursting. A
 * shot starts in fire, handleContact sorts what it meets, and stopTheBall puts it in a cell and
 * hands that cell to MatrixCore for clearing. currentBallState, isFlying and the trigger flag of
 * boxCollider decide together whether touching another ball counts. Removal with points goes
 * through burst, which empties the cell before the object is destroyed. A fire ball does not rest:
 * it burns what it touches and ends its shot on leaving the view.
 */
#include "board/Ball.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "board/BabyDragon.h"
#include "board/BallKind.h"
#include "board/Box.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "board/TailOb.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "run/Progress.h"

namespace bh {

namespace {

SoundManager* sound() { return maybeService<SoundManager>(); }
MatrixCore* board() { return service<MatrixCore>(); }
bool classicMode() { return Progress::of(engine()).currentLevel.gameMode == GAME_CLASSIC; }

// A shot rests against a ball or the top border, so a free cell touching the grid lies
// within two cells of it; only a board with no such cell looks this far (centre to cell
// edge, world units).
constexpr float kCellSearchLimit = 5.0f;

void drawOnTop(GameObject& o, int order) {
  if (auto* r = o.getComponent<RendererComponent>()) {
    r->sortingLayer = "Default";
    r->sortingOrder = order;
  }
}

}  // namespace

// The collider pointers must be cached before the last two calls, which work on them. A special
// ball has its circle looked up among its children as well, a plain ball only on its own object.
void Ball::awake() {
  isFlying = false;
  currentBallState = BALL_NORMAL;
  isExploded = false;
  myBody = gameObject()->getComponent<RigidBody>();
  boxCollider = gameObject()->getComponent<BoxCollider>();
  circleCollider = specialType == SPECIAL_NONE
                       ? gameObject()->getComponent<CircleCollider>()
                       : gameObject()->getComponentInChildren<CircleCollider>(true);
  if (specialType == SPECIAL_FIRE) keepFireBallBetweenTheWalls();
  removeAllMovingFromBall();
}

// Puts the ball into its resting form: static body, solid box on, circle off. Clearing isFlying
// first also makes handleContact ignore further balls and the top border in the same step. A fire
// ball keeps its body and colliders as they are.
void Ball::removeAllMovingFromBall() {
  isFlying = false;
  if (specialType == SPECIAL_FIRE) return;
  if (myBody) myBody->setBodyType(BodyType::Static);
  if (boxCollider) {
    boxCollider->setEnabled(true);
    boxCollider->setTrigger(false);
  }
  if (circleCollider) circleCollider->setEnabled(false);
}

void Ball::fire() {
  if (specialType != SPECIAL_FIRE && boxCollider) {
    // The flag is set even though the box is switched off: handleContact reads it to tell a shot
    // from a resting ball, whose box is not a trigger.
    boxCollider->setTrigger(true);
    boxCollider->setEnabled(false);
  }
  if (circleCollider) circleCollider->setEnabled(true);
  drawOnTop(*gameObject(), 5);
  Vec2 here = transform().position().xy();
  Vec2 touch = here;
  if (Camera* cam = Camera::main()) touch = cam->screenToWorld(engine().input().pointer());
  if (myBody) {
    myBody->setBodyType(BodyType::Dynamic);
    myBody->setGravityScale(0);
    // Fast enough to pass through a wall between two steps otherwise.
    myBody->setBullet(true);
    // The direction is normalised, so a touch far from the gun shoots no harder than a near one.
    myBody->addForce((touch - here).normalized() * force, ForceMode::Force);
  }
  isFlying = true;
}

void Ball::keepFireBallBetweenTheWalls() {
  if (!boxCollider || !circleCollider) return;
  Physics& physics = engine().physics();
  // Its trigger burns through balls; its solid circle bounces off the side walls like any
  // shot. It leaves through the top on both boards: back down, it would burn on and reach
  // the bottom border as a missed shot.
  boxCollider->setContactLayers(~physics.layerMask({"Border", "TopMatrix", "BottomBorder"}));
  circleCollider->setContactLayers(physics.layerMask({"Border"}));
}

void Ball::fireAfterWin() {
  drawOnTop(*gameObject(), 5);
  // Degrees around straight up: 90 gives the direction (0, 1), 60 leans right and 120 leans left.
  float alpha = static_cast<float>(engine().random().range(60, 120)) * kDeg2Rad;
  if (myBody) {
    myBody->setBodyType(BodyType::Dynamic);
    myBody->setGravityScale(0);
    myBody->addForce(Vec2{std::cos(alpha), std::sin(alpha)} * (1.5f * force), ForceMode::Force);
  }
  // With both colliders off the ball meets nothing on its way, so only the timed burst ends it.
  if (boxCollider) boxCollider->setEnabled(false);
  if (circleCollider) circleCollider->setEnabled(false);
  isFlying = true;
  if (SoundManager* s = sound()) s->playFireSound();
  startSequence(exploseAfterWin());
}

Sequence Ball::exploseAfterWin() {
  co_await waitSeconds(0.15f);
  burst(11);
}

void Ball::fixedUpdate() {
  if (!isFlying) return;
  counter += 1;
  // Every second physics step leaves a trail, which halves the number of pieces created.
  if (counter % 2 == 0) spawnTrail();
}

void Ball::spawnTrail() {
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (!sprites || !sprites->tailOb) return;
  Random& rnd = engine().random();
  Vec3 centre = transform().position();
  for (int i = 0; i < 5; ++i) {
    float theta = rnd.range(0.0f, 360.0f) * kDeg2Rad;
    // The distance is drawn evenly, not the area, so pieces crowd towards the centre. The same
    // distance goes to the piece as leng.
    float d = rnd.range(0.0f, 0.45f);
    Vec3 at = centre + Vec3{d * std::cos(theta), d * std::sin(theta), 0};
    if (Ref<TailOb> piece = engine().instantiate<TailOb>(sprites->tailOb, at)) piece->leng = d;
  }
}

void Ball::onTriggerEnter(Collider& other) { handleContact(other); }
void Ball::onCollisionEnter(Collider& other) { handleContact(other); }

void Ball::handleContact(Collider& other) {
  GameObject* o = other.gameObject();
  if (o->compareTag("Ball")) {
    Ball* hit = o->getComponent<Ball>();
    if (!hit || hit->currentBallState != BALL_NORMAL) return;
    // Both sides of a touch may get this call. Only the shot passes; the resting ball it hit has a
    // solid box and is not flying.
    if (!boxCollider || !boxCollider->isTrigger() || !isFlying) return;
    if (specialType == SPECIAL_NONE) {
      stopTheBall();
    } else if (hit->isExploded) {
      // The ball hit is already waiting out its delay in corRotineExplode and will burst by
      // itself.
      return;
    } else if (specialType == SPECIAL_FIRE) {
      // Its circle stays on: it is the body that keeps the ball between the walls.
      hit->exploseSingle();
    } else {
      stopTheBall();
    }
  } else if (o->compareTag("TopMatrix")) {
    // Only a ball still in flight: a shot that touched a ball in the same step is at
    // rest already and must not take a second cell.
    if (!isFlying) return;
    // Only a classic board lets a shot rest on the top border; otherwise the position is just
    // noted.
    if (classicMode()) stopTheBall();
    else lastStandPos = transform().position();
  } else if (o->compareTag("Border")) {
    if (SoundManager* s = sound()) s->playHitBorderSound();
    if (!classicMode()) lastStandPos = transform().position();
  }
}

void Ball::onBecameInvisible() {
  if (specialType != SPECIAL_FIRE) return;
  if (MatrixCore* b = board()) {
    // Burning balls only empties their cells one at a time, so findAllNotAloneBall runs once here,
    // after the last of them and before the shot ends.
    b->findAllNotAloneBall();
    b->endShot();
  }
  engine().destroy(gameObject());
}

void Ball::stopTheBall() {
  if (specialType == SPECIAL_FIRE) return;
  removeAllMovingFromBall();
  if (SoundManager* s = sound()) s->playStopBallSound();
  MatrixCore* b = board();
  if (!b) return;
  // The limit is measured to a cell's edge, so half a ball is added to reach its centre: with
  // sizeOneBall at 0.6 the search goes out to 5.3.
  Box* cell = b->nearestCell(transform().position().xy(), kCellSearchLimit + b->sizeOneBall * 0.5f,
                             [this](const Box& box) { return isValidBoxToPlace(box); });
  if (!cell) {
    // Nowhere to rest: the shot is lost rather than left hanging outside the grid.
    engine().destroy(gameObject());
    b->endShot();
    b->checkGameOver();
    return;
  }
  gameObject()->layer = engine().physics().layer("Default");
  transform().setParent(b->container.get(), true);
  // boxPair and attach are the two halves of one link and must both be set before startDestroy,
  // since a ball that bursts empties its cell through boxPair. The landed event goes out first, so
  // listeners hear of the landing before what the clearing reports.
  boxPair = cell;
  transform().localPosition = cell->transform().localPosition;
  b->attach(*cell, this);
  b->events.landed.emit(cell->locationIndex);
  b->rorateWithRoundLV(*cell);
  b->startDestroy(*cell);
}

// In classic mode a free cell in row 0 needs no neighbour, because the top holds it: (0, 3) is
// accepted alone, while (4, 3) needs a ball touching it. Other modes make no exception for row 0.
bool Ball::isValidBoxToPlace(const Box& box) const {
  if (box.ballAttached) return false;
  if (classicMode() && box.locationIndex.x == 0) return true;
  MatrixCore* b = board();
  return b && b->touchesBall(box);
}

// The state changes first, so a running ripple stops moving the ball and shots no longer count it
// as a hit. The cell must be emptied before boxPair is cleared, as leaveCell finds it through that
// reference. A dragon returns early and leaves the rest to BabyDragon.
void Ball::setFalling() {
  currentBallState = BALL_FALLING;
  if (boxCollider) {
    boxCollider->setEnabled(false);
    boxCollider->setTrigger(false);
  }
  if (circleCollider) circleCollider->setEnabled(true);
  leaveCell();
  boxPair = nullptr;
  if (ballType == KIND_BABY_DRAGON || ballType == KIND_DAD_DRAGON) {
    if (myBody) myBody->setBodyType(BodyType::Dynamic);
    if (auto* dragon = gameObject()->getComponent<BabyDragon>()) dragon->freeDragon();
    return;
  }
  Random& rnd = engine().random();
  transform().setParent(nullptr, true);
  GameObject* o = gameObject();
  o->layer = engine().physics().layer("FallingBall");
  o->tag = "FallingBall";
  if (circleCollider) circleCollider->setMaterial({0.5f, 0.7f});
  if (myBody) {
    myBody->setBodyType(BodyType::Dynamic);
    // Random gravity and upward kick make balls cut loose together spread out instead of dropping
    // as one block.
    myBody->setGravityScale(rnd.range(2.5f, 4.1f));
    myBody->addForce({0, static_cast<float>(rnd.range(50, 350))}, ForceMode::Force);
  }
  if (auto* r = o->getComponent<RendererComponent>()) r->sortingOrder = 1;
}

// The special type is tested before the kind, so a special ball made from a dragon template still
// bursts, for 1 point. A plain ball is worth 8.
void Ball::exploseSingle() {
  SoundManager* s = sound();
  switch (specialType) {
    case SPECIAL_BOOM:
      if (s) s->playBombSound();
      burst(1);
      return;
    case SPECIAL_LIGHTNING:
      if (s) s->playLightningSound();
      burst(1);
      return;
    case SPECIAL_FIRE:
      burst(1);
      return;
    case SPECIAL_NONE:
      break;
  }
  if (ballType == KIND_DAD_DRAGON) return;
  if (ballType == KIND_BABY_DRAGON) {
    setFalling();
    return;
  }
  if (s) s->playBallBrokenSound();
  burst(8);
}

void Ball::leaveCell() {
  if (MatrixCore* b = board(); b && boxPair) b->detach(*boxPair);
}

void Ball::burst(int32_t points) {
  leaveCell();
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (sprites && sprites->explodePrefab)
    engine().instantiate(sprites->explodePrefab, transform().position());
  currentBallState = BALL_DESTROY;
  // The score carries a pointer to this ball, so it must go out before the destroy below.
  if (MatrixCore* b = board()) b->events.scored.emit({points, this});
  engine().destroy(gameObject());
}

Sequence Ball::corRotineExplode() {
  if (ballType == KIND_DAD_DRAGON) co_return;
  if (ballType == KIND_BABY_DRAGON) {
    setFalling();
    co_return;
  }
  // Marks the ball during the wait, so the border does not catch and score it a second time.
  isExploded = true;
  // The ball may be gone by the time the wait ends; only the handle is used after it.
  Ref<Ball> self(this);
  co_await waitSeconds(0.3f);
  if (self) self->exploseSingle();
}

Sequence Ball::PlayHitAnimCor() {
  if (ballType == KIND_DAD_DRAGON || !boxPair) co_return;
  // The sequence runs on the board: the ball may be gone after any wait.
  Ref<Ball> self(this);
  Vec3 here = transform().localPosition;
  Vec3 hit = newBallPos;
  float d = distance(here, hit);
  // Written as a negation so that NaN is turned away along with zero, before the divisions by d.
  if (!(d > 0)) co_return;
  forceHit = forceHit + 1 / d;
  Vec3 target = here + (here - hit) * (forceHit / 10 / d);
  newBallPos = target;
  // Read once before any wait, because boxPair is cleared when the ball starts to fall.
  Vec3 home = boxPair->transform().localPosition;
  float speed = forceHit * 10;
  bool pushed = !std::isnan(target.x) && !std::isnan(target.y);
  auto stillRipples = [&] { return pushed && self->currentBallState == BALL_NORMAL; };

  double startTime = engine().time().time;
  float progress = 0;
  while (progress < 1 && stillRipples()) {
    progress = static_cast<float>(engine().time().time - startTime) * speed;
    transform().localPosition = home + (target - home) * std::min(progress, 1.0f);
    co_await endOfFrame();
    if (!self) co_return;
  }
  if (stillRipples()) {
    Vec3 from = transform().localPosition;
    startTime = engine().time().time;
    progress = 0;
    while (progress < 1 && stillRipples()) {
      progress = static_cast<float>(engine().time().time - startTime) * speed;
      transform().localPosition = from + (home - from) * std::min(progress, 1.0f);
      co_await endOfFrame();
      if (!self) co_return;
    }
  }
  // A ball that began to fall or burst meanwhile must not be pulled back to its cell.
  if (currentBallState == BALL_NORMAL) transform().localPosition = home;
}

// The 0.1 circle tests the centre only, so a ball whose rim touches a wall stays. True means the
// centre was over a border, not that the ball is gone: the dad dragon survives exploseSingle.
bool Ball::CheckBallCrossedBorder() {
  Physics& physics = engine().physics();
  Vec2 centre = transform().position().xy();
  if (physics.overlapCircle(centre, 0.1f, physics.layerMask({"Border"})).empty() &&
      physics.overlapCircle(centre, 0.1f, physics.layerMask({"TopMatrix"})).empty())
    return false;
  exploseSingle();
  return true;
}

}  // namespace bh
