/*
 * Moves the camera off its rest place late in each frame and puts it back once the frame ends. A
 * positive amplitude_ marks a running shake, and one restoring sequence at most serves it.
 */
#include "feel/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace bh::content {

void ScreenShake::shake(float amplitude) {
  if (amplitude <= 0) return;
  // Read only between shakes, as during one the position may include an offset.
  if (!isShaking()) rest_ = transform().localPosition;
  amplitude_ = std::max(amplitude_, amplitude);
  age_ = 0;
  if (!restoring_) restoring_ = startSequence(restoreAfterEachDraw());
}

Vec2 ScreenShake::offset() const {
  if (!isShaking()) return {};
  float t = clamp01(age_ / duration);
  // Halfway through, a quarter of the amplitude is left.
  float strength = amplitude_ * (1 - t) * (1 - t);
  float phase = 2 * kPi * frequency * age_;
  // Two unrelated swings, so the shake wanders instead of sliding along a line.
  return Vec2{std::sin(phase), std::sin(phase * 1.37f + 1.9f)} * strength;
}

void ScreenShake::lateUpdate() {
  if (!isShaking()) return;
  age_ += engine().time().deltaTime;
  if (age_ >= duration) {
    amplitude_ = 0;
    transform().localPosition = rest_;
    return;
  }
  transform().localPosition = rest_ + Vec3(offset());
}

Sequence ScreenShake::restoreAfterEachDraw() {
  // The body runs before the test, so the last offset is taken off too.
  do {
    co_await endOfFrame();
    transform().localPosition = rest_;
  } while (isShaking());
  restoring_ = 0;
}

}  // namespace bh::content
