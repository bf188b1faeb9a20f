/*
 * Sits between the audio sources and one AudioDevice: it forwards channel calls, clamps volumes to
 * 0..1 and keeps a list of the names played. With no device given it creates a NullAudioDevice, so
 * the methods use device_ without a check.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace bh {

Audio::Audio(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

Audio::~Audio() = default;

int Audio::openChannel() { return device_->openChannel(); }

void Audio::closeChannel(int channel) { device_->closeChannel(channel); }

void Audio::play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                 const std::string& name, double now) {
  if (!clip) return;
  device_->play(channel, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop, now);
  // Dropping half at once spares a front erase on each later play: at 65536 names the oldest 32768
  // go and the new one becomes the 32769th.
  if (played_.size() >= kMaxRecorded)
    played_.erase(played_.begin(), played_.begin() + kMaxRecorded / 2);
  played_.push_back(name);
}

void Audio::stop(int channel) { device_->stop(channel); }

void Audio::setVolume(int channel, float volume) {
  device_->setVolume(channel, std::clamp(volume, 0.0f, 1.0f));
}

bool Audio::isPlaying(int channel, double now) const { return device_->isPlaying(channel, now); }

std::vector<std::string> Audio::takePlayed() { return std::exchange(played_, {}); }

}  // namespace bh
