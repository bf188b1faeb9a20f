/*
 * Carries balls through a queue of two: the waiting ball swings up into the fire position, a new
 * one is drawn behind it, and a shot starts the next round. Reload and swap are sequences spread
 * over frames that share fireBall, secondBall and distCovered. readyToFire is false while they
 * run, and that is what holds back shots, taps and special balls meanwhile. Both motions give up
 * once the level is won, leaving the queue to fireAllBallLeftAfterWin.
 */
#include "shooter/Gunn.h"

#include <algorithm>
#include <utility>

#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "level/Dragon.h"
#include "level/GameController.h"
#include "platform/core/Curve.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "run/ComfortOptions.h"
#include "shooter/DrawLine.h"

namespace bh {

namespace {

GameController* controller() { return service<GameController>(); }
MatrixCore* board() { return service<MatrixCore>(); }
bool won() {
  GameController* gc = controller();
  return gc && gc->currentGameState == GAME_WIN;
}
bool playing() {
  GameController* gc = controller();
  return gc && gc->currentGameState == GAME_PLAYING;
}

// Positions are local to the gun, whose children the balls are, so they follow its growth in
// initGun.
void place(Ball& ball, Vec2 local) { ball.transform().localPosition = {local, 0}; }

// The arc from the waiting place out to its side and up into the fire position.
AnimationCurve arc(float from, float middle, float to) {
  return AnimationCurve::smooth({{0, from}, {0.5f, middle}, {1, to}});
}

// The loop of the swapped-out ball round the far side and under the gun into the waiting place.
AnimationCurve loopUnder(float from, float left, float low, float under, float to) {
  return AnimationCurve::flat({{0, from}, {0.35f, left}, {0.7f, low}, {0.9f, under}, {1, to}});
}

}  // namespace

void Gunn::start() {
  readyToFire = false;
  transform().localScale = {0, 0, 0};
  ComfortOptions::follow(*this, Comfort::LeftHanded, [this](bool on) { changeHands(on); });
}

// A waiting ball at rest moves over at once; one on its way ends where it was going and
// the next reload starts from the new side.
void Gunn::changeHands(bool leftHanded) {
  leftHanded_ = leftHanded;
  if (readyToFire && secondBall) place(*secondBall, waitingPlace());
}

// Mirrors across the gun's vertical axis: the waiting place (0.79, -0.63) becomes (-0.79, -0.63)
// for a left-handed player.
Vec2 Gunn::onSide(Vec2 rightHanded) const { return leftHanded_ ? Vec2{-rightHanded.x, rightHanded.y} : rightHanded; }

Vec2 Gunn::waitingPlace() const { return onSide(secondBallPos); }

// The scale is twice the elapsed seconds, capped at 1, so the gun is half grown after 0.25 s and
// full after 0.5 s. This runs as another component's sequence, so the gun may go away during a
// wait and self is tested after each one.
Sequence Gunn::initGun() {
  Ref<Gunn> self(this);
  startSequence(boundSecondBallToFireGrounnd());
  double startTime = engine().time().time;
  while (self && transform().localScale.x < 1) {
    co_await endOfFrame();
    if (!self) co_return;
    float s = std::min(2.0f * static_cast<float>(engine().time().time - startTime), 1.0f);
    transform().localScale = {s, s, 0};
  }
}

void Gunn::fire() {
  GameController* gc = controller();
  if (!drawLine || !drawLine->draw || !readyToFire || !gc || gc->fireTurnLeft <= 0 ||
      gc->currentGameState != GAME_PLAYING || !fireBall)
    return;
  if (SoundManager* s = maybeService<SoundManager>()) {
    if (fireBall->specialType != SPECIAL_NONE) s->playSpecialFire();
    else s->playFireSound();
  }
  // Ends whatever still runs on the gun. It must come before the reload is started below, which it
  // would otherwise stop as well.
  stopAllSequences();
  if (fireBG) fireBG->setActive(false);
  place(*fireBall, firePos);
  // Taken before the reload starts: the reload waits until this lock is no longer held before it
  // compares the two balls with the board's colours.
  if (MatrixCore* b = board()) b->waitForAnimation.hold(LOCK_SHOT);
  // A round board turns away from where the shot came from.
  if (fireBG) fireBall->lastStandPos = fireBG->transform.position();
  fireBall->fire();
  if (Dragon* d = gc->dragonPlayer.get()) d->setDragonState(DRA_ANI_FIRE);
  fireBall = nullptr;
  readyToFire = false;
  engine().log("Fire ");
  // Counted before the reload, whose last step compares the shots left with the warning levels.
  gc->updateTurnCount(-1);
  startSequence(boundSecondBallToFireGrounnd());
}

Sequence Gunn::boundSecondBallToFireGrounnd() {
  if (!secondBall) {
    // An empty queue, as at the level's start, first gets a waiting ball, which then moves up like
    // any other. If none can be made, the gun stays unready.
    secondBall = createNewBall();
    if (!secondBall) co_return;
    place(*secondBall, waitingPlace());
    co_await waitSeconds(0.1f);
    co_await waitSeconds(0.1f);
  } else {
    co_await waitSeconds(0.1f);
  }

  Vec2 from = waitingPlace(), turn = onSide(tempPos1);
  // For a right-handed player the ball goes from (0.79, -0.63) through (0.97, 0.45) at half time
  // to (0, 1). At speed 4 that takes 0.25 s.
  AnimationCurve x = arc(from.x, turn.x, firePos.x);
  AnimationCurve y = arc(from.y, turn.y, firePos.y);
  double startTime = engine().time().time;
  const float speed = 4;
  distCovered = 0;
  Ref<Ball> moving = secondBall;
  // The ball counts as loaded before it arrives, so DrawLine can already cast its collider;
  // readyToFire still blocks the shot.
  fireBall = secondBall;
  secondBall = nullptr;
  while (distCovered < 1) {
    distCovered = static_cast<float>(engine().time().time - startTime) * speed;
    if (won() || !moving) co_return;
    place(*moving, {x.evaluate(distCovered), y.evaluate(distCovered)});
    co_await endOfFrame();
  }

  secondBall = createNewBall();
  if (!secondBall) {
    // With no new waiting ball the loaded one is removed too, and returning here leaves
    // readyToFire false.
    if (fireBall) engine().destroy(fireBall->gameObject());
    co_return;
  }
  place(*secondBall, waitingPlace());

  while (board() && board()->waitForAnimation.held()) co_await nextFrame();

  // A colour that left the board during the shot is replaced, once per reload.
  if (fireBall && !keepsColourOnBoard(fireBall) && !won()) {
    engine().destroy(fireBall->gameObject());
    fireBall = createNewBall();
    if (!fireBall) co_return;
    place(*fireBall, firePos);
  }
  if (secondBall && !keepsColourOnBoard(secondBall) && !won()) {
    engine().destroy(secondBall->gameObject());
    secondBall = createNewBall();
    if (!secondBall) co_return;
    place(*secondBall, waitingPlace());
  }
  // Set last, once both balls are in place and have passed the colour test.
  readyToFire = true;
  if (fireBG) fireBG->setActive(true);
  warnWhenShotsRunLow();
}

void Gunn::warnWhenShotsRunLow() {
  GameController* gc = controller();
  Dragon* d = gc ? gc->dragonPlayer.get() : nullptr;
  if (!d) return;
  // Tested for equality, so the dragon reacts at exactly 10 and 5 shots left and not on every
  // reload below them.
  if (gc->fireTurnLeft == 10) d->setDragonState(DRA_ANI_10MOVE);
  else if (gc->fireTurnLeft == 5) d->setDragonState(DRA_ANI_5MOVE);
}

Sequence Gunn::fireAllBallLeftAfterWin() {
  Ref<Gunn> self(this);
  if (secondBall) engine().destroy(secondBall->gameObject());
  if (GameController* gc = controller(); gc && gc->dragonPlayer)
    gc->dragonPlayer->setDragonState(DRA_ANI_HAPPY);
  while (engine().findWithTag("FallingBall")) co_await endOfFrame();
  GameController* gc = controller();
  while (self && gc && gc->fireTurnLeft > 0) {
    if (fireBG) fireBG->setActive(false);
    // The first pass can use the ball the reload left behind; later passes find the one made at
    // the end of the pass before.
    if (!fireBall) {
      fireBall = createNewBallAfterWin();
      if (fireBall) place(*fireBall, firePos);
    }
    if (fireBall) fireBall->fireAfterWin();
    gc->updateTurnCount(-1);
    // The two waits make about 0.11 s per shot, so ten shots left take a little over a second.
    co_await waitSeconds(0.1f);
    if (!self) co_return;
    fireBall = createNewBallAfterWin();
    if (fireBall) place(*fireBall, firePos);
    if (fireBG) fireBG->setActive(true);
    co_await waitSeconds(0.01f);
    // Looked up again because the level controller may have changed during the waits.
    gc = controller();
  }
  co_await waitSeconds(0.7f);
  if (GameController* end = controller()) end->showWinView();
}

void Gunn::onTap() {
  if (playing() && readyToFire) startSequence(swapBalls());
}

// Not a coroutine: the tests are made at the call, and a refused swap returns an empty sequence.
Sequence Gunn::swapBalls() {
  if (!readyToFire || !playing()) return {};
  return swapBallsTut();
}

void Gunn::swapBallsForTut() { startSequence(swapBallsTut()); }

Sequence Gunn::swapBallsTut() {
  // Half a queue has nothing to exchange.
  if (!fireBall || !secondBall) co_return;
  if (SoundManager* s = maybeService<SoundManager>()) s->playSwapSound();
  if (fireBG) fireBG->setActive(false);
  readyToFire = false;

  Vec2 waiting = waitingPlace(), turn = onSide(tempPos1);
  Vec2 left = onSide({-1.1f, -0.069f}), low = onSide({-0.771f, -0.814f});
  AnimationCurve frontX = arc(waiting.x, turn.x, firePos.x);
  AnimationCurve frontY = arc(waiting.y, turn.y, firePos.y);
  // The outgoing ball passes its side point at 35% of the 0.2 s, its low point at 70% and x = 0
  // under the gun at 90%. That last x is its own mirror image, so it needs no onSide.
  AnimationCurve backX = loopUnder(firePos.x, left.x, low.x, 0, waiting.x);
  AnimationCurve backY = loopUnder(firePos.y, left.y, low.y, -1.108f, waiting.y);
  double startTime = engine().time().time;
  const float speed = 5;
  distCovered = 0;
  Ref<Ball> incoming = secondBall;
  Ref<Ball> outgoing = fireBall;
  while (distCovered < 1) {
    distCovered = static_cast<float>(engine().time().time - startTime) * speed;
    // A win hands the gun to the bonus shots, as it does during a reload.
    if (won()) co_return;
    if (incoming) place(*incoming, {frontX.evaluate(distCovered), frontY.evaluate(distCovered)});
    if (outgoing) place(*outgoing, {backX.evaluate(distCovered), backY.evaluate(distCovered)});
    if (incoming && distance(incoming->transform().localPosition.xy(), firePos) < 0.2f && fireBG)
      fireBG->setActive(true);
    co_await endOfFrame();
  }
  readyToFire = true;
  // The roles change after the motion, so a win halfway leaves fireBall naming the ball that was
  // loaded.
  std::swap(fireBall, secondBall);
}

void Gunn::chooseSpecialBall(SPECIALBALL_TYPE type) {
  // ShopDragonController::tapSpecialBall makes this same test before it takes the ball from the
  // stock.
  if (!readyToFire) return;
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (!sprites) return;
  const ObjectTemplate* prefab = nullptr;
  switch (type) {
    case SPECIAL_LIGHTNING: prefab = &sprites->lightningBallPrefabs; break;
    case SPECIAL_BOOM: prefab = &sprites->boomBallPrefabs; break;
    case SPECIAL_FIRE: prefab = &sprites->fireBallPrefabs; break;
    case SPECIAL_NONE: return;
  }
  // Checked before the loaded ball is destroyed, so a missing template leaves the queue as it was.
  if (!*prefab) return;
  if (fireBall) engine().destroy(fireBall->gameObject());
  fireBall = copyIntoGun(*prefab);
  if (fireBall) place(*fireBall, firePos);
}

Ref<Ball> Gunn::createNewBall() {
  MatrixCore* b = board();
  if (!b || b->listBallTypePossible.empty()) return nullptr;
  const std::vector<int32_t>& kinds = b->listBallTypePossible;
  int pick = engine().random().range(0, static_cast<int>(kinds.size()));
  return createBallOfKind(kinds[static_cast<size_t>(pick)]);
}

// Draws from kinds 0 to 4 whatever the board holds, since createNewBall gives nothing when the
// board's list is empty.
Ref<Ball> Gunn::createNewBallAfterWin() { return createBallOfKind(engine().random().range(0, 5)); }

// The kind is an index into ballPrefabs; one outside it gives nullptr, which callers must expect.
Ref<Ball> Gunn::createBallOfKind(int kind) {
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (!sprites || kind < 0 || kind >= static_cast<int>(sprites->ballPrefabs.size())) return nullptr;
  Ref<Ball> ball = copyIntoGun(sprites->ballPrefabs[static_cast<size_t>(kind)]);
  if (!ball) return nullptr;
  if (auto* r = ball->gameObject()->getComponent<RendererComponent>()) {
    r->sortingLayer = "Gun";
    r->sortingOrder = 5;
  }
  return ball;
}

// The copy appears at the gun's own position, so callers place it right after.
Ref<Ball> Gunn::copyIntoGun(const ObjectTemplate& prefab) {
  Ref<Ball> ball = engine().instantiate<Ball>(prefab, transform().position(), 0, gameObject());
  if (ball) ball->gameObject()->layer = engine().physics().layer("FiredBall");
  return ball;
}

// The ball must not be null. Special balls have no colour to lose and stay, and with no board to
// compare against so does every ball.
bool Gunn::keepsColourOnBoard(const Ref<Ball>& ball) const {
  if (ball->specialType != SPECIAL_NONE) return true;
  MatrixCore* b = board();
  if (!b) return true;
  const std::vector<int32_t>& kinds = b->listBallTypePossible;
  return std::find(kinds.begin(), kinds.end(), ball->ballType) != kinds.end();
}

}  // namespace bh
