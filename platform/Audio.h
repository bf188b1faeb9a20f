#pragma once
#include <memory>

namespace bh {

class AudioDevice;

/// Mixer channels and the record of what played.
class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioDevice> device);
  ~Audio();

 private:
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace bh
