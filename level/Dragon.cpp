/*
 * Turns game events and long quiet spells into mascot animation. Other code asks for a state
 * through setDragonState, while fixedUpdate counts physics steps and lets the idle rule ask for a
 * fidget or a sit. Named states other than sitting settle in idle within the same call, so
 * currentDragonState already reads idle while a gesture is still playing. Without a skeleton the
 * states and the counter still move and only the clips are skipped.
 */
#include "level/Dragon.h"

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

namespace {
constexpr int kBodyTrack = 0;
constexpr int kGestureTrack = 1;
// The body loop comes back once a big gesture has had its moment.
constexpr float kBodyReturn = 0.5f;
constexpr float kGreetGap = 0.3f;
constexpr int32_t kIdleRuleEvery = 100;
constexpr int32_t kSitDownAfter = 1000;
}  // namespace

void Dragon::awake() { skeleton_ = gameObject()->getComponent<SkeletonAnimation>(); }

void Dragon::update() {
  if (engine().input().pressedThisFrame() && currentDragonState == DRA_ANI_SIT) setDragonState(DRA_ANI_STAND);
}

void Dragon::fixedUpdate() {
  ++counter;
  // currentDragonState starts as DRA_ANI_HELLO, so this rule rests until a first setDragonState
  // call settles in idle.
  if (counter % kIdleRuleEvery == 0 && currentDragonState == DRA_ANI_IDLE) idleRule();
}

void Dragon::idleRule() {
  if (counter >= kSitDownAfter) {
    setDragonState(DRA_ANI_SIT);
    counter = 0;
    return;
  }
  // A draw of 0 plays nothing. Fidgets leave the counter alone, so they do not put off sitting
  // down.
  switch (engine().random().range(0, 4)) {
    case 1: setDragonState(DRA_ANI_SKET); break;
    case 2: setDragonState(DRA_ANI_BLINK); break;
    case 3: setDragonState(DRA_ANI_SMILE); break;
    default: break;
  }
}

void Dragon::setDragonState(STATE_ANI_DRAGON stateDra) {
  currentDragonState = stateDra;
  // Sitting and idling start no gesture, so an old one would otherwise play on over the new body
  // pose.
  if (skeleton_) skeleton_->clearTrack(kGestureTrack);
  switch (stateDra) {
    case DRAGON_ANI_GREET:
      counter = 0;
      gesture(cool);
      if (skeleton_) {
        skeleton_->addAnimation(kGestureTrack, cool, false, kGreetGap);
        skeleton_->addAnimation(kGestureTrack, cool, false, kGreetGap);
      }
      break;
    case DRA_ANI_HELLO:
      counter = 0;
      bodyLoop(idle);
      gesture(sayHello);
      break;
    case DRA_ANI_STAND:
      counter = 0;
      bodyLoopAfter(idle, kBodyReturn);
      gesture(standUp);
      break;
    case DRA_ANI_SIT:
      if (skeleton_) {
        skeleton_->setAnimation(kBodyTrack, sitDown, false);
        skeleton_->addAnimation(kBodyTrack, stillSit, true, kBodyReturn);
      }
      // Skips the return to idle below: update has to find DRA_ANI_SIT to stand the mascot up on a
      // press.
      return;
    case DRA_ANI_HAPPY:
      counter = 0;
      bodyLoopAfter(idle, kBodyReturn);
      gesture(greeting);
      break;
    case DRA_ANI_SKET:
      gesture(engine().random().range(0, 2) == 0 ? sket : sket2);
      break;
    case DRA_ANI_IDLE:
      bodyLoop(idle);
      break;
    case DRA_ANI_SMILE:
      gesture(smile);
      break;
    case DRA_ANI_BLINK:
      gesture(blink);
      break;
    case DRA_ANI_FIRE:
      counter = 0;
      bodyLoopAfter(idle, kBodyReturn);
      gesture(fire);
      break;
    case DRA_ANI_10MOVE:
      warn(move10);
      return;
    case DRA_ANI_5MOVE:
      warn(move5);
      return;
    default:
      return;
  }
  currentDragonState = DRA_ANI_IDLE;
}

void Dragon::warn(const AnimationRef& clip) {
  counter = 0;
  bodyLoop(idle);
  gesture(clip);
  // Callers return straight after warn, past the shared line that sets idle, so it is set here.
  currentDragonState = DRA_ANI_IDLE;
  if (SoundManager* sound = maybeService<SoundManager>()) sound->playWarningSound();
}

void Dragon::bodyLoop(const AnimationRef& loop) {
  if (skeleton_) skeleton_->setAnimation(kBodyTrack, loop, true);
}

void Dragon::bodyLoopAfter(const AnimationRef& loop, float delay) {
  if (!skeleton_) return;
  skeleton_->clearTrack(kBodyTrack);
  skeleton_->addAnimation(kBodyTrack, loop, true, delay);
}

void Dragon::gesture(const AnimationRef& clip) {
  if (skeleton_) skeleton_->setAnimation(kGestureTrack, clip, false);
}

}  // namespace bh
