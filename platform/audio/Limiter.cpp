/*
 * Scales interleaved samples in place so that a frame's loudest channel, after make-up, stays
 * within the ceiling. One gain serves all channels of a frame and carries over between calls.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bh {

// With 0.1 s at 44100 Hz, recovery_ regains about 1/4410 of the remaining distance to 1 per frame.
Limiter::Limiter(int rate, int channels, float makeUp, float ceiling, float releaseSeconds)
    : channels_(std::max(1, channels)),
      makeUp_(makeUp),
      ceiling_(ceiling),
      recovery_(1 - std::exp(-1 / (std::max(1e-3f, releaseSeconds) * static_cast<float>(std::max(1, rate))))) {
  assert(rate > 0 && makeUp > 0 && ceiling > 0);
}

template <class T>
void Limiter::run(T* samples, size_t count, float fullScale) {
  const float limit = ceiling_ * fullScale;
  for (size_t at = 0; at + static_cast<size_t>(channels_) <= count; at += static_cast<size_t>(channels_)) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(static_cast<float>(samples[at + c]) * makeUp_));
    float need = peak > limit ? limit / peak : 1;
    // The smaller value wins, so drops are immediate: at ceiling 0.84 and make-up 2, a full-scale
    // sample needs 0.84 / 2 = 0.42.
    gain_ = std::min(need, gain_ + (1 - gain_) * recovery_);
    deepest_ = std::min(deepest_, gain_);
    for (int c = 0; c < channels_; ++c)
      samples[at + c] = static_cast<T>(std::clamp(static_cast<float>(samples[at + c]) * makeUp_ * gain_, -fullScale, fullScale));
  }
}

void Limiter::process(int16_t* samples, size_t count) { run(samples, count, 32767.0f); }

void Limiter::process(float* samples, size_t count) { run(samples, count, 1.0f); }

}  // namespace bh
