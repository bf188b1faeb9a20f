#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bh {

class AudioDevice;
struct AudioClip;

/// The sound output of an engine: mixer channels for audio sources, and the record of
/// which sources started playing.
class Audio {
 public:
  /// An empty device means the null device (plays nothing, records).
  explicit Audio(std::unique_ptr<AudioDevice> device);
  ~Audio();

  AudioDevice& device() { return *device_; }

  /// A channel of its own for one source.
  int openChannel();
  void closeChannel(int channel);
  /// Starts clip on channel from its first sample and records name as played.
  /// now is game time, seconds.
  void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            const std::string& name, double now);
  void stop(int channel);
  /// Applies at once, also to a play under way (0..1).
  void setVolume(int channel, float volume);
  bool isPlaying(int channel, double now) const;

  /// Names of the plays started since the last call, oldest first. Only the latest
  /// kMaxRecorded are kept when nobody asks.
  std::vector<std::string> takePlayed();
  static constexpr size_t kMaxRecorded = 65536;

 private:
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::string> played_;
};

}  // namespace bh
