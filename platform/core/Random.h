#pragma once
#include <cstdint>
#include <random>  // std::mt19937 only: its raw draws are fixed by the standard

namespace bh {

/// The one seeded generator of a run.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  /// Uniform float in [lo, hi], both ends included.
  float range(float lo, float hi);
  /// Uniform integer in [lo, hi), the upper end excluded; lo when hi <= lo.
  int range(int lo, int hi);
  /// Uniform float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace bh
