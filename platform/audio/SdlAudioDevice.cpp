/*
 * Plays mono 16-bit clips through SDL_mixer, or hands back a null device when SDL audio or the
 * output cannot be opened. Impl holds the output format, the channel slots, the converted clips
 * and the limiter. A play converts the clip on first use, caches it by address and starts it on
 * its mixer channel. Channels are mixed at reduced volume, and the limiter, hooked in after the
 * mix, raises the sum again. Teardown has a fixed order: callback, channels, chunks, then the
 * device.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/NullAudioDevice.h"

namespace bh {

namespace {
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency

// A clip in the device's format. Mix_QuickLoad_RAW does not own the bytes, so they live here.
struct Converted {
  // Weak, so the cache does not keep a clip alive and a reused address can be told from the
  // original clip.
  std::weak_ptr<const AudioClip> source;
  std::vector<Uint8> pcm;
  Mix_Chunk* chunk = nullptr;
  ~Converted() {
    if (chunk) Mix_FreeChunk(chunk);  // halts the channels still playing it
  }
};

std::string sdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "no reason given";
}
}  // namespace

struct SdlAudioDevice::Impl {
  int rate = kRate;
  Uint16 format = AUDIO_S16SYS;
  int outChannels = 2;
  std::vector<bool> open;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> chunks;
  std::unique_ptr<Limiter> limiter;

  // The callback goes first because it holds a raw pointer to limiter, and chunks are freed while
  // the mixer is still open, since Mix_FreeChunk needs it to halt their channels.
  ~Impl() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A failed conversion leaves an empty slot, so the next play of that clip tries again.
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto& slot = chunks[clip.get()];
    // Same address but another clip: the old one was freed and its memory reused.
    if (slot && slot->source.lock() != clip) slot.reset();
    if (!slot) slot = convert(clip);
    return slot ? slot->chunk : nullptr;
  }

  std::unique_ptr<Converted> convert(const std::shared_ptr<const AudioClip>& clip) {
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format,
                                 static_cast<Uint8>(outChannels), rate);
    if (need < 0) return nullptr;
    auto c = std::make_unique<Converted>();
    c->source = clip;
    size_t bytes = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer is sized for the largest intermediate result and cut to
    // len_cvt afterwards. A 22050 Hz mono clip of 1000 samples is 2000 bytes and grows to about
    // 8000 at 44100 Hz stereo.
    c->pcm.resize(bytes * static_cast<size_t>(need > 0 ? cvt.len_mult : 1));
    std::memcpy(c->pcm.data(), clip->samples.data(), bytes);
    size_t outBytes = bytes;
    // need is 0 when the clip already has the device's format; the copied bytes are then used as
    // they are.
    if (need > 0) {
      cvt.buf = c->pcm.data();
      cvt.len = static_cast<int>(bytes);
      if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
      outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    c->pcm.resize(outBytes);
    c->chunk = Mix_QuickLoad_RAW(c->pcm.data(), static_cast<Uint32>(c->pcm.size()));
    return c->chunk ? std::move(c) : nullptr;
  }

  bool valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(open.size()) && open[channel];
  }
};

std::unique_ptr<AudioDevice> openSdlAudioDevice(std::function<void(const std::string&)> log) {
  auto say = [&](const std::string& line) {
    if (log) log(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
  };
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  std::string hint = std::string("; the game runs silent. ") +
                     (driver ? "SDL_AUDIODRIVER is \"" + std::string(driver) + "\": unset it or "
                             : "Connect a sound device or ") +
                     "set SDL_AUDIODRIVER to a working driver (pulseaudio, alsa)";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    say("audio: cannot start SDL audio (" + sdlError() + ")" + hint);
    return std::make_unique<NullAudioDevice>();
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) < 0) {
    say("audio: cannot open a 44.1 kHz output device (" + std::string(Mix_GetError()) + ")" + hint);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioDevice>();
  }
  // Built only after both opens succeeded, because its destructor closes both.
  auto impl = std::make_unique<SdlAudioDevice::Impl>();
  Mix_QuerySpec(&impl->rate, &impl->format, &impl->outChannels);
  Mix_AllocateChannels(0);
  // The channels play at kOutputHeadroom of their volume; the limiter brings the sum back
  // and keeps its peaks under the ceiling (a 16-bit stream is what we asked for).
  if (impl->format == AUDIO_S16SYS) {
    impl->limiter = std::make_unique<Limiter>(impl->rate, impl->outChannels, 1 / kOutputHeadroom);
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
          static_cast<Limiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
        },
        impl->limiter.get());
  }
  return std::unique_ptr<AudioDevice>(new SdlAudioDevice(std::move(impl)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioDevice::~SdlAudioDevice() = default;

// Reuses the lowest closed id before adding one, so ids stay dense and match the mixer's channel
// numbers.
int SdlAudioDevice::openChannel() {
  auto& open = impl_->open;
  for (size_t i = 0; i < open.size(); ++i)
    if (!open[i]) {
      open[i] = true;
      return static_cast<int>(i);
    }
  open.push_back(true);
  int id = static_cast<int>(open.size() - 1);
  // Grow in steps: reallocating the mixer's channels locks the audio thread.
  if (id >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(std::max(16, id * 2));
  Mix_Volume(id, MIX_MAX_VOLUME);
  return id;
}

void SdlAudioDevice::closeChannel(int channel) {
  if (!impl_->valid(channel)) return;
  Mix_HaltChannel(channel);
  impl_->open[channel] = false;
}

void SdlAudioDevice::play(int channel, std::shared_ptr<const AudioClip> clip, float volume,
                          bool loop, double) {
  if (!impl_->valid(channel) || !clip) return;
  Mix_Chunk* chunk = impl_->chunkFor(clip);
  if (!chunk) return;
  // Set before the start, so no sound comes out at the channel's earlier volume.
  setVolume(channel, volume);
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::stop(int channel) {
  if (impl_->valid(channel)) Mix_HaltChannel(channel);
}

// With the limiter, volume 1 becomes 0.5 * 128 = 64, and the make-up of 2 restores it after the
// mix; without it, the full 128 is used.
void SdlAudioDevice::setVolume(int channel, float volume) {
  if (impl_->valid(channel))
    Mix_Volume(channel, static_cast<int>(std::lround(volume * (impl_->limiter ? kOutputHeadroom : 1) * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::isPlaying(int channel, double) const {
  return impl_->valid(channel) && Mix_Playing(channel) != 0;
}

}  // namespace bh
