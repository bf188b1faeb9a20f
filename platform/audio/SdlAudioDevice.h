#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace bh {

/// The SDL_mixer output at 44.1 kHz, one mixer channel per source. When no output can be
/// opened this logs one "audio:" line and returns a null device: the game runs silent.
/// An empty log writes to stderr.
std::unique_ptr<AudioDevice> openSdlAudioDevice(std::function<void(const std::string&)> log = {});

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override;

  int openChannel() override;
  void closeChannel(int channel) override;
  void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            double now) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  bool isPlaying(int channel, double now) const override;

 private:
  friend std::unique_ptr<AudioDevice> openSdlAudioDevice(std::function<void(const std::string&)>);
  struct Impl;
  explicit SdlAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bh
