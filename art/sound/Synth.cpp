/*
 * Renders notes, noise and sung syllables into a Mix and turns the result into 16-bit clips. Each
 * add function fills its own block sample by sample, shaping an oscillator or random source with
 * filters and an EnvelopeRunner, and Mix::add then sums the block in at its start frame. finish
 * comes last and scales by the loudest sample, so within a mix gains matter only relative to each
 * other. Apart from the mix, calls share just the constant sine table, which lets recipes run on
 * several threads at once.
 */
#include "art/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bh::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kSineSize = 4096;

// Table sine with linear interpolation; phase in cycles.
struct SineTable {
  // The extra entry closes the cycle: interpolation from index 4095 reads index 4096 without a
  // wrap test.
  float v[kSineSize + 1];
  SineTable() {
    for (int i = 0; i <= kSineSize; ++i) v[i] = std::sin(kTwoPi * static_cast<float>(i) / kSineSize);
  }
};
const SineTable kSine;

float sine(float phase) {
  const float* table = kSine.v;
  float p = (phase - std::floor(phase)) * kSineSize;
  int i = static_cast<int>(p);
  float f = p - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Band-limits the jumps of saw and square (polyBLEP), so high notes do not alias.
float blep(float t, float dt) {
  // dt is the phase step per sample, so only the samples next to a jump are corrected. For a saw,
  // t = 0 gives -1 - (-1) = 0 and t near 1 gives 1 - 1 = 0, so both sides meet halfway.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float wave(Wave w, float phase, float dt) {
  float t = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return sine(t);
    case Wave::Triangle: return t < 0.5f ? 4 * t - 1 : 3 - 4 * t;
    case Wave::Saw: return 2 * t - 1 - blep(t, dt);
    case Wave::Square: {
      // A square jumps up at 0 and down at 0.5. Shifting the phase by half a cycle brings the
      // second jump to 0, where the same correction applies with the opposite sign.
      float t2 = t + 0.5f - std::floor(t + 0.5f);
      return (t < 0.5f ? 1.0f : -1.0f) + blep(t, dt) - blep(t2, dt);
    }
  }
  return 0;
}

// Envelope stepped once per sample: the exponential fall is a running product.
class EnvelopeRunner {
 public:
  // Attack and release last at least one frame, which keeps the divisions in next() from dividing
  // by zero. With decay 0 the level drops to sustain one sample after the attack.
  EnvelopeRunner(const Envelope& e, int frames, int rate)
      : e_(e),
        attack_(std::max(1, static_cast<int>(e.attack * rate))),
        release_(std::max(1, static_cast<int>(e.release * rate))),
        frames_(frames),
        fall_(e.decay > 0 ? std::exp(-1.0f / (e.decay * rate)) : 0) {}
  float next() {
    float v;
    if (i_ < attack_) {
      v = static_cast<float>(i_) / attack_;
    } else {
      v = e_.sustain + (1 - e_.sustain) * level_;
      level_ *= fall_;
    }
    int left = frames_ - i_;
    // The release lies inside the note's length and multiplies whatever the attack or decay gives,
    // so a short note may still be rising when it starts to fade. With 220 release frames the last
    // sample is scaled by 1/220.
    if (left < release_) v *= static_cast<float>(left) / release_;
    ++i_;
    return v;
  }

 private:
  Envelope e_;
  int attack_, release_, frames_;
  float fall_;
  float level_ = 1;
  int i_ = 0;
};

class Biquad {
 public:
  void set(Filter type, float freq, float q, int rate) {
    // Keeps the frequency below half the sample rate, where the formulas stop working; at 22050 Hz
    // the limit is 9922.5 Hz.
    float f = std::clamp(freq, 10.0f, 0.45f * static_cast<float>(rate));
    float w = kTwoPi * f / static_cast<float>(rate);
    float cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05f));
    float a0 = 1 + alpha;
    switch (type) {
      case Filter::Low: b0_ = (1 - cw) / 2, b1_ = 1 - cw, b2_ = (1 - cw) / 2; break;
      case Filter::Band: b0_ = alpha, b1_ = 0, b2_ = -alpha; break;
      case Filter::High: b0_ = (1 + cw) / 2, b1_ = -(1 + cw), b2_ = (1 + cw) / 2; break;
    }
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
  }
  float run(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The history outlives set(), so a sweep can change coefficients in mid-note without
    // restarting the filter.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

uint32_t xorshift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

float randomSigned(uint32_t& s) { return static_cast<float>(xorshift(s)) / 2147483648.0f - 1; }

// Exponential sweep from a to b over n steps, as a per-step factor.
float sweepFactor(float a, float b, int n) {
  // An end of 0 means no sweep and gives the factor 1. Going from 125 to 45 Hz in 1323 steps
  // multiplies by about 0.99923 each time.
  return b > 0 && n > 0 ? std::pow(b / a, 1.0f / static_cast<float>(n)) : 1.0f;
}

constexpr int kFilterUpdate = 16;  // samples between coefficient updates in a sweep

// Share of the FM index a note can keep: sidebands past the Nyquist frequency fold back as
// harsh tones unrelated to the note, so high bright notes lose brightness instead. The
// strong sidebands reach about (index + 1) modulator steps above the carrier.
float fmRoom(const Tone& t, int rate) {
  float index = std::max(t.fmIndex, t.fmIndexEnd);
  if (t.fmRatio <= 0 || index <= 0) return 1;
  float top = std::max(t.freq, t.freqEnd);
  // Solves the reach (index + 1) * top * fmRatio for the index that still fits below 0.45 of the
  // rate. At 22050 Hz, a 1500 Hz note with ratio 4 has room for 8422.5 / 6000 - 1, about 0.4, so
  // an index of 1 is scaled to 0.4.
  float allowed = (0.45f * static_cast<float>(rate) - top) / (top * t.fmRatio) - 1;
  return std::clamp(allowed / index, 0.0f, 1.0f);
}

}  // namespace

Mix::Mix(int r, float seconds, bool l)
    : rate(r), loop(l), samples(static_cast<size_t>(seconds * static_cast<float>(r)), 0.0f) {}

void Mix::add(int start, const std::vector<float>& block) {
  size_t n = samples.size();
  if (n == 0 || start < 0) return;
  size_t at = static_cast<size_t>(start);
  for (size_t i = 0; i < block.size(); ++i, ++at) {
    if (at == n) {
      if (!loop) return;
      // A looping block carries on from the first frame. In mapMusic the last pad starts at 16.8 s
      // and lasts 2.7 s in a 19.2 s mix, so its final 0.3 s sounds over the first bar.
      at = 0;
    }
    samples[at] += block[i];
  }
}

void addTone(Mix& mix, const Tone& t) {
  int n = mix.frame(t.dur), start = mix.frame(t.at);
  int glideFrames = t.glide > 0 ? mix.frame(t.glide) : n;
  float rate = static_cast<float>(mix.rate);
  float glideStep = sweepFactor(t.freq, t.freqEnd, glideFrames);
  // Smoothing factor of the one-pole filter. A factor of 1 makes y equal x, which is how a cutoff
  // of 0 leaves the tone unfiltered.
  float lp = t.lowpass > 0 ? 1 - std::exp(-kTwoPi * t.lowpass / rate) : 1;
  float vibFall = t.vibratoDecay > 0 ? std::exp(-1.0f / (t.vibratoDecay * rate)) : 1;
  float fmScale = fmRoom(t, mix.rate);
  EnvelopeRunner env(t.env, n, mix.rate);
  float freq = t.freq, phase = 0, modPhase = 0, vibPhase = 0, vibLevel = 1, y = 0;
  std::vector<float> block(static_cast<size_t>(std::max(n, 0)));
  float* out = block.data();
  float vibrato = 1;
  for (int i = 0; i < n; ++i) {
    if (t.vibratoDepth > 0) {
      // The depth is in semitones, hence the division by 12: a depth of 0.1 changes the pitch by
      // at most a factor of about 1.0058. Refreshing it every 16 samples avoids an exp2 per
      // sample.
      if (i % kFilterUpdate == 0) vibrato = std::exp2(t.vibratoDepth * vibLevel * sine(vibPhase) / 12);
      vibPhase += t.vibratoHz / rate;
      vibLevel *= vibFall;
    }
    float f = freq * vibrato;
    float offset = 0;
    if (t.fmRatio > 0) {
      float index = fmScale * (t.fmIndex + (t.fmIndexEnd - t.fmIndex) * static_cast<float>(i) / n);
      // The index is in radians while phases here count cycles. The modulator below steps with the
      // gliding, vibrating pitch, so its ratio to the carrier holds.
      offset = index * sine(modPhase) / kTwoPi;
      modPhase += f * t.fmRatio / rate;
    }
    float x = wave(t.wave, phase + offset, f / rate);
    y += lp * (x - y);
    out[i] = y * env.next() * t.gain;
    phase += f / rate;
    // Dropping whole cycles keeps the phase small, so float precision does not wear away over a
    // long note.
    phase -= std::floor(phase);
    if (i < glideFrames) freq *= glideStep;
  }
  mix.add(start, block);
}

void addNoise(Mix& mix, const Noise& z) {
  int n = mix.frame(z.dur), start = mix.frame(z.at);
  float step = sweepFactor(z.freq, z.freqEnd, n);
  float clickChance = z.density / static_cast<float>(mix.rate);
  // Spreads neighbouring seeds far apart. The added constant also makes seed 0 usable, since a
  // zero state would leave xorshift at zero for good.
  uint32_t seed = z.seed * 2654435761u + 12345u;
  EnvelopeRunner env(z.env, n, mix.rate);
  Biquad filter;
  float freq = z.freq;
  std::vector<float> block(static_cast<size_t>(std::max(n, 0)));
  float* out = block.data();
  for (int i = 0; i < n; ++i) {
    if (i % kFilterUpdate == 0) filter.set(z.filter, freq, z.q, mix.rate);
    float x = randomSigned(seed);
    if (z.density > 0) {
      bool click = (x + 1) / 2 < clickChance;
      // A draw that passes the test is always near -1, so the click takes its size and sign from a
      // second draw.
      x = click ? randomSigned(seed) * 4 : 0;
    }
    out[i] = filter.run(x) * env.next() * z.gain;
    freq *= step;
  }
  mix.add(start, block);
}

void addVoice(Mix& mix, const Voice& v) {
  int n = mix.frame(v.dur), start = mix.frame(v.at);
  float rate = static_cast<float>(mix.rate);
  float glideStep = sweepFactor(v.freq, v.freqEnd, n);
  EnvelopeRunner env(v.env, n, mix.rate);
  std::array<Biquad, 3> formants;
  const std::array<float, 3> level{1.0f, 0.7f, 0.35f}, width{90, 110, 150};
  float freq = v.freq, phase = 0, vibPhase = 0, vibrato = 1;
  std::vector<float> block(static_cast<size_t>(std::max(n, 0)));
  float* mono = block.data();
  for (int i = 0; i < n; ++i) {
    if (i % kFilterUpdate == 0) {
      float k = static_cast<float>(i) / n;
      const std::array<float, 3> a{v.from.f1, v.from.f2, v.from.f3}, b{v.to.f1, v.to.f2, v.to.f3};
      for (int j = 0; j < 3; ++j) {
        float f = a[j] + (b[j] - a[j]) * k;
        // Q as frequency over width holds each band's width steady in Hz while the vowel moves:
        // 700 Hz with width 90 gives a Q of about 7.8.
        formants[j].set(Filter::Band, f, f / width[j], mix.rate);
      }
    }
    if (i % kFilterUpdate == 0) vibrato = std::exp2(v.vibratoDepth * sine(vibPhase) / 12);
    float f = freq * vibrato;
    vibPhase += v.vibratoHz / rate;
    float buzz = wave(Wave::Saw, phase, f / rate);
    float out = 0;
    for (int j = 0; j < 3; ++j) out += formants[j].run(buzz) * level[j];
    // Narrow formant bands pass little of the buzz; bring it back to the tone's level.
    mono[i] = out * 4 * env.next() * v.gain;
    phase += f / rate;
    phase -= std::floor(phase);
    freq *= glideStep;
  }
  mix.add(start, block);
}

float midiHz(float note) { return 440.0f * std::exp2((note - 69) / 12); }

std::shared_ptr<const AudioClip> finish(std::string name, const Mix& mix, float peak) {
  std::vector<float> s = mix.samples;
  if (!mix.loop) {
    // The fades are cut to the clip's length, and a fade of zero frames skips its loop and so its
    // division.
    int in = std::min<int>(mix.frame(0.001f), static_cast<int>(s.size()));
    int out = std::min<int>(mix.frame(0.004f), static_cast<int>(s.size()));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
  }
  float loudest = 0;
  for (float x : s) loudest = std::max(loudest, std::fabs(x));
  // A silent mix gets scale 0 instead of a division by zero. Otherwise a peak of 0.5 puts the
  // loudest sample at about 16384.
  float scale = loudest > 0 ? peak * 32767.0f / loudest : 0;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = mix.rate;
  clip->samples.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * scale, -32767.0f, 32767.0f)));
  return clip;
}

}  // namespace bh::synth
