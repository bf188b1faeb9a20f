#pragma once
#include <cstddef>
#include <cstdint>

namespace bh {

/// The output's peak limit, a share of full scale (-1.5 dBFS): under it, the peaks between
/// samples stay under -1 dBFS too.
inline constexpr float kOutputCeiling = 0.84f;
/// The channels are mixed at this share of their volume, so a sum of loud moments does
/// not clip in the mixer before the limiter brings the level back.
inline constexpr float kOutputHeadroom = 0.5f;

/// A peak limiter for a mixed stream of interleaved frames: each frame is raised by
/// makeUp and held under ceiling, the gain dropping at once on a louder frame and
/// recovering over about releaseSeconds.
class Limiter {
 public:
  Limiter(int rate, int channels, float makeUp, float ceiling = kOutputCeiling, float releaseSeconds = 0.1f);
  void process(int16_t* samples, size_t count);
  void process(float* samples, size_t count);
  /// The lowest gain applied so far, makeUp aside (1: the limit was never reached).
  float deepestGain() const { return deepest_; }

 private:
  template <class T>
  void run(T* samples, size_t count, float fullScale);

  int channels_;
  float makeUp_, ceiling_, recovery_;
  float gain_ = 1, deepest_ = 1;
};

}  // namespace bh
