/*
 * Stands in for a sound device by bookkeeping alone: play notes a start in plays_ and works out
 * from the caller's clock when the sound would end, and isPlaying compares that end with the time
 * it is given. Channel ids are indices into channels_. Calls on an id go through channel(), which
 * yields null when the id is out of range or closed, and such calls change nothing.
 */
#include "platform/audio/NullAudioDevice.h"

#include <iterator>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace bh {

int NullAudioDevice::openChannel() {
  // The lowest closed slot goes first: with 0 and 2 open and 1 closed, the next id is 1.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].open) {
      channels_[i] = Channel{.open = true};
      return static_cast<int>(i);
    }
  channels_.push_back(Channel{.open = true});
  return static_cast<int>(channels_.size() - 1);
}

void NullAudioDevice::closeChannel(int id) {
  if (Channel* c = channel(id)) *c = Channel{};
}

void NullAudioDevice::play(int id, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                           double now) {
  Channel* c = channel(id);
  if (!c || !clip) return;
  c->playing = true;
  c->volume = volume;
  // A clip of 22050 samples at 44100 Hz started at 10 ends at 10.5; infinity keeps a loop playing
  // until stop clears the flag.
  c->endsAt = loop ? std::numeric_limits<double>::infinity() : now + clip->lengthSeconds();
  if (plays_.size() == kMaxKept) plays_.pop_front();
  plays_.push_back({id, clip->name, volume, loop, now});
}

std::vector<NullAudioDevice::Play> NullAudioDevice::takePlays() {
  std::vector<Play> taken(std::make_move_iterator(plays_.begin()), std::make_move_iterator(plays_.end()));
  plays_.clear();
  return taken;
}

void NullAudioDevice::stop(int id) {
  if (Channel* c = channel(id)) c->playing = false;
}

void NullAudioDevice::setVolume(int id, float volume) {
  if (Channel* c = channel(id)) c->volume = volume;
}

bool NullAudioDevice::isPlaying(int id, double now) const {
  const Channel* c = channel(id);
  return c && c->playing && now < c->endsAt;
}

float NullAudioDevice::volume(int id) const {
  const Channel* c = channel(id);
  return c ? c->volume : 0;
}

NullAudioDevice::Channel* NullAudioDevice::channel(int id) {
  return id >= 0 && id < static_cast<int>(channels_.size()) && channels_[id].open ? &channels_[id]
                                                                                  : nullptr;
}

const NullAudioDevice::Channel* NullAudioDevice::channel(int id) const {
  return const_cast<NullAudioDevice*>(this)->channel(id);
}

}  // namespace bh
