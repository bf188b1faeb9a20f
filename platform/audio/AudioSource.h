#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace bh {

class Audio;

/// Plays one clip on a mixer channel of its own. Playing again restarts the clip;
/// different sources play over each other. A disabled or deactivated source is silent.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  /// 0..1; a change reaches a play under way by the end of the frame.
  float volume = 1;
  /// Read when a play starts.
  bool loop = false;
  /// Recorded in Audio::takePlayed for each play.
  std::string sourceName;

  ~AudioSource() override;

  /// Starts clip from its first sample, cutting off this source's play under way.
  void play();
  void stop();
  bool isPlaying() const;

  void lateUpdate() override;
  void onDisable() override;

 private:
  Audio* audio_ = nullptr;
  int channel_ = -1;
  float appliedVolume_ = 1;
};

}  // namespace bh
