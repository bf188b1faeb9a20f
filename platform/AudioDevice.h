#pragma once

namespace bh {

/// Sound output: SDL_mixer, or a null device that only records.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

}  // namespace bh
