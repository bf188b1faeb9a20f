#include "platform/core/Random.h"

#include <utility>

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
  // Multiply-and-shift with rejection of the biased low products: our own formula, so
  // every standard library draws the same numbers from the same seed.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  uint64_t product = static_cast<uint64_t>(gen_()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      product = static_cast<uint64_t>(gen_()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(lo + static_cast<int64_t>(product >> 32));
}

}  // namespace bh
