/*
 * Opens a mixer channel at a component's first play, keeps it for later plays and gives it back in
 * the destructor; a null audio_ means no channel yet.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace bh {

AudioSource::~AudioSource() {
  if (audio_) audio_->closeChannel(channel_);
}

void AudioSource::play() {
  if (!clip || !isActiveAndEnabled()) return;
  if (!audio_) {
    audio_ = &engine().audio();
    channel_ = audio_->openChannel();
  }
  appliedVolume_ = volume;
  audio_->play(channel_, clip, volume, loop, sourceName, engine().time().time);
}

void AudioSource::stop() {
  if (audio_) audio_->stop(channel_);
}

bool AudioSource::isPlaying() const {
  return audio_ && audio_->isPlaying(channel_, engine().time().time);
}

void AudioSource::lateUpdate() {
  // Compares with the volume last sent, so the device is called on a change and not every frame.
  if (!audio_ || volume == appliedVolume_) return;
  appliedVolume_ = volume;
  audio_->setVolume(channel_, volume);
}

void AudioSource::onDisable() { stop(); }

}  // namespace bh
