#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace bh {

/// Plays nothing and records the plays nobody has taken yet. A play lasts the clip's length
/// in game time; a looping play lasts until it is stopped.
class NullAudioDevice : public AudioDevice {
 public:
  struct Play {
    int channel;
    std::string clip;
    float volume;
    bool loop;
    /// Game time of the start, seconds.
    double at;
  };

  int openChannel() override;
  void closeChannel(int channel) override;
  void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            double now) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  bool isPlaying(int channel, double now) const override;

  /// The plays started since the last takePlays, oldest first. A run that never takes them
  /// (the simulator, a game with no sound device) keeps only the latest kMaxKept.
  const std::deque<Play>& plays() const { return plays_; }
  /// Hands over the plays not taken yet and forgets them.
  std::vector<Play> takePlays();
  static constexpr size_t kMaxKept = 4096;
  /// The channel's current volume (0..1).
  float volume(int channel) const;

 private:
  struct Channel {
    bool open = false;
    bool playing = false;
    double endsAt = 0;
    float volume = 1;
  };
  Channel* channel(int id);
  const Channel* channel(int id) const;

  std::vector<Channel> channels_;
  std::deque<Play> plays_;
};

}  // namespace bh
