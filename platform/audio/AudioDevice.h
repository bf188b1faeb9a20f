#pragma once
#include <memory>

namespace bh {

struct AudioClip;

/// Sound output with one mixer channel per audio source: SDL_mixer, or a null device
/// that only records. Times are game time in seconds; a real device ignores them.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// A channel of its own for one source; ids are small and reused after closeChannel.
  virtual int openChannel() = 0;
  /// Stops the channel and gives its id back.
  virtual void closeChannel(int channel) = 0;
  /// Starts clip from its first sample on channel, cutting off what played there.
  /// volume is 0..1; a looping play repeats until stop.
  virtual void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                    double now) = 0;
  virtual void stop(int channel) = 0;
  /// Takes effect at once, also on a play under way (0..1).
  virtual void setVolume(int channel, float volume) = 0;
  virtual bool isPlaying(int channel, double now) const = 0;
};

}  // namespace bh
