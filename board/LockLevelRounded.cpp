#include "board/LockLevelRounded.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/Box.h"
#include "board/MatrixCore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace bh {

namespace {

SoundManager* sound() { return maybeService<SoundManager>(); }

// Below this sine two directions count as parallel: the gun and the board sit on one
// line up to float rounding, and a dead-centre hit must not turn on that rounding.
constexpr float kParallelSine = 1e-5f;

// Degrees from `from` to `to`, 0 to 180; negative when `to` lies clockwise of `from`,
// so opposite vectors give +180.
float signedAngle(Vec2 from, Vec2 to) {
  float lengths = std::sqrt(from.sqrLength() * to.sqrLength());
  if (lengths < 1e-15f) return 0;
  float cosine = std::clamp(dot(from, to) / lengths, -1.0f, 1.0f);
  float unsignedAngle = std::acos(cosine) * kRad2Deg;
  float sine = (from.x * to.y - from.y * to.x) / lengths;
  return sine < -kParallelSine ? -unsignedAngle : unsignedAngle;
}

// Spherical interpolation of two turns about one axis: the angle moves linearly along
// the shorter way round.
float slerpDegrees(float from, float to, float t) {
  float rest = std::remainder(to - from, 360.0f);
  return from + rest * clamp01(t);
}

}  // namespace

void LockLevelRounded::start() { newRot = 0; }

bool LockLevelRounded::Approximately(float quatA, float value, float acceptableRange) {
  // The unit quaternions of two turns about the same axis have the dot product
  // cos(half the angle between them).
  float halfGap = std::remainder(quatA - value, 360.0f) * 0.5f * kDeg2Rad;
  return 1 - std::fabs(std::cos(halfGap)) < acceptableRange;
}

void LockLevelRounded::Rotate(Box& box) {
  if (Ball* ball = box.ballAttached.get()) firePos = ball->lastStandPos;
  Vec2 p = box.transform().position().xy();
  if (!chicken) return;
  Vec2 from = p - firePos.xy();
  Vec2 to = p - chicken->transform.position().xy();
  angle = signedAngle(from, to) * 0.5f;
  // A positive angle turns clockwise; the rest of an unfinished turn is dropped.
  newRot = transform().localRotation - angle;
  if (SoundManager* s = sound()) s->playRotateSound();
}

void LockLevelRounded::update() {
  Transform& t = transform();
  if (Approximately(newRot, t.localRotation, 0.01f) || !chicken) {
    if (SoundManager* s = sound()) s->stopPlayRotate();
    return;
  }
  float dt = engine().time().deltaTime;
  if (SoundManager* s = sound())
    if (s->audioRotate) s->audioRotate->volume *= 1 - dt * 0.5f;
  t.localRotation = slerpDegrees(t.localRotation, newRot, dt * 0.5f);
}

void LockLevelRounded::fixedUpdate() {
  counter += 1;
  if (counter % 20 != 0) return;
  if (MatrixCore* board = service<MatrixCore>()) board->CheckBallsBorderCross();
}

}  // namespace bh
