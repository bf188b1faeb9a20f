#include "platform/Random.h"

#include <cmath>
#include <limits>

namespace bh {

float Random::range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  // 24 random bits over [0, 2^24] so both ends can come up.
  uint32_t bits = gen_() % ((1u << 24) + 1);
  float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * t;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(gen_);
}

}  // namespace bh
