#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bh::synth {

/// A mono mix being built, samples nominally in -1..1. A looping mix wraps what would
/// spill past its end back to its start, so the seam sounds like the rest.
struct Mix {
  int rate;
  bool loop;
  std::vector<float> samples;
  Mix(int rate, float seconds, bool loop = false);
  int frame(float seconds) const { return static_cast<int>(seconds * static_cast<float>(rate)); }
  /// Adds block to the mix from frame start on.
  void add(int start, const std::vector<float>& block);
};

/// Attack (linear rise, s), then an exponential fall with time constant decay (s) towards
/// sustain (0..1), and a linear release (s) over the note's last moments.
struct Envelope {
  float attack = 0.003f;
  float decay = 0.1f;
  float sustain = 0;
  float release = 0.01f;
};

enum class Wave { Sine, Triangle, Square, Saw };

/// One pitched note: an oscillator with optional glide, vibrato, two-operator FM and a
/// one-pole low-pass.
struct Tone {
  float at = 0;
  float dur = 0.2f;
  /// Hz; with freqEnd > 0 the pitch glides exponentially to it over glide seconds (0: dur).
  float freq = 440;
  float freqEnd = 0;
  float glide = 0;
  Wave wave = Wave::Sine;
  float gain = 0.5f;
  Envelope env;
  /// FM: a sine modulator at freq * fmRatio; index moves from fmIndex to fmIndexEnd.
  float fmRatio = 0;
  float fmIndex = 0;
  float fmIndexEnd = 0;
  /// Vibrato in semitones at vibratoHz, fading with time constant vibratoDecay (0: steady).
  float vibratoHz = 0;
  float vibratoDepth = 0;
  float vibratoDecay = 0;
  /// One-pole low-pass cutoff in Hz (0: none), softens square and saw waves.
  float lowpass = 0;
};
void addTone(Mix& mix, const Tone& tone);

enum class Filter { Low, Band, High };

/// Filtered noise: white, or sparse random clicks (density clicks per second) for crackle.
struct Noise {
  float at = 0;
  float dur = 0.1f;
  float gain = 0.5f;
  Envelope env;
  Filter filter = Filter::Band;
  /// Filter frequency in Hz, sweeping exponentially to freqEnd when it is > 0.
  float freq = 1000;
  float freqEnd = 0;
  float q = 0.7f;
  float density = 0;
  uint32_t seed = 1;
};
void addNoise(Mix& mix, const Noise& noise);

/// Vowel formants in Hz.
struct Vowel {
  float f1, f2, f3;
};

/// A sung syllable: a buzz through three formant filters moving from one vowel to another.
struct Voice {
  float at = 0;
  float dur = 0.3f;
  float freq = 440;
  float freqEnd = 0;
  Vowel from{700, 1200, 2600};
  Vowel to{700, 1200, 2600};
  float gain = 0.5f;
  Envelope env{0.02f, 1.0f, 0.8f, 0.06f};
  float vibratoHz = 5.5f;
  float vibratoDepth = 0.25f;
};
void addVoice(Mix& mix, const Voice& voice);

/// Hz of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(float note);

/// The mix as 16-bit PCM scaled to the given peak (0..1 of full scale). A one-shot gets
/// short fades so it starts and ends at silence; a loop is left untouched at its seam.
std::shared_ptr<const AudioClip> finish(std::string name, const Mix& mix, float peak);

}  // namespace bh::synth
