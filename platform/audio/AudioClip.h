#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

/// A sound as mono 16-bit PCM.
struct AudioClip {
  std::string name;
  /// Samples per second.
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  /// Length of one play, seconds.
  float lengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
  }
};

}  // namespace bh
