/*
 * Eases a point towards a target by one time step, updating the caller's velocity.
 */
#include "platform/core/Math.h"

namespace bh {

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x with a polynomial: x = 1 gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  Vec2 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * exp;
  Vec2 result = target + (change + temp) * exp;
  // Never overshoot the target.
  if (dot(target - current, result - target) > 0) {
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

}  // namespace bh
