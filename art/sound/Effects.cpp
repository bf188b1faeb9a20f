#include <cmath>
#include <string>
#include <utility>

#include "art/sound/Recipes.h"
#include "art/sound/Synth.h"

namespace bh::recipes {

using namespace synth;

namespace {

constexpr int kRate = 44100;

// Peaks, as shares of full scale before the effects' gain. Many effects play at once over
// the music (a shot lands, balls pop and fall, a star lights), so each keeps well clear of
// full scale: the frequent small ones lowest, the rare big moments a little higher.
constexpr float kSmall = 0.32f;
constexpr float kEvent = 0.4f;
constexpr float kBig = 0.45f;
// The sung compliments: a voice carries, so they sit under the effects they praise.
constexpr float kVoice = 0.4f;
// The effects' share of the mix: a minute of play measures about -16 LUFS, the output's
// limiter holding the busiest moments under its ceiling (tools/measure-loudness.sh).
constexpr float kEffectsGain = 1.45f;

Clip effect(std::string name, const Mix& m, float peak) { return finish(std::move(name), m, peak * kEffectsGain); }

// Vowel formants, raised a little for a bright cartoon voice.
constexpr float kBright = 1.15f;
constexpr Vowel kA{730 * kBright, 1090 * kBright, 2440 * kBright};
constexpr Vowel kE{530 * kBright, 1840 * kBright, 2480 * kBright};
constexpr Vowel kI{270 * kBright, 2290 * kBright, 3010 * kBright};
constexpr Vowel kEr{490 * kBright, 1350 * kBright, 1690 * kBright};

float note(float midi) { return midiHz(midi); }

// A bell or mallet: FM whose brightness dies away faster than the note.
void bell(Mix& m, float at, float freq, float gain, float decay, float ratio = 3.5f,
          float index = 2.0f) {
  addTone(m, {.at = at, .dur = decay * 5, .freq = freq, .gain = gain,
              .env = {.attack = 0.002f, .decay = decay, .release = 0.02f},
              .fmRatio = ratio, .fmIndex = index, .fmIndexEnd = 0});
}

// A hand clap: three quick bursts and a short tail of band-passed noise.
void clap(Mix& m, float at, float gain, uint32_t seed) {
  for (int k = 0; k < 3; ++k)
    addNoise(m, {.at = at + 0.009f * k, .dur = 0.012f, .gain = gain,
                 .env = {.attack = 0.0005f, .decay = 0.004f, .release = 0.002f},
                 .freq = 1300, .q = 1.4f, .seed = seed * 7 + k});
  addNoise(m, {.at = at + 0.027f, .dur = 0.12f, .gain = gain * 0.8f,
               .env = {.attack = 0.0005f, .decay = 0.03f, .release = 0.01f},
               .freq = 1100, .q = 1.1f, .seed = seed * 7 + 5});
}

// A bird-like chirp with a fast trill.
void chirp(Mix& m, float at, float from, float to, float dur, float gain) {
  addTone(m, {.at = at, .dur = dur, .freq = from, .freqEnd = to, .wave = Wave::Triangle,
              .gain = gain, .env = {.attack = 0.004f, .decay = dur * 0.6f, .sustain = 0.3f,
                                    .release = dur * 0.3f},
              .vibratoHz = 32, .vibratoDepth = 0.6f, .lowpass = 6000});
  addTone(m, {.at = at, .dur = dur, .freq = from * 2, .freqEnd = to * 2, .gain = gain * 0.15f,
              .env = {.attack = 0.004f, .decay = dur * 0.4f, .release = dur * 0.3f}});
}

}  // namespace

Clip rotateMap() {
  // A spinning wheel's ratchet: even ticks, so the loop's seam is just one more tick.
  constexpr int kTicks = 12;
  constexpr float kGap = 0.08f;
  Mix m(kRate, kTicks * kGap, true);
  for (int i = 0; i < kTicks; ++i) {
    float at = 0.002f + i * kGap;
    float pitch = i % 2 ? 820.0f : 980.0f;
    addNoise(m, {.at = at, .dur = 0.012f, .gain = 0.5f,
                 .env = {.attack = 0.0005f, .decay = 0.003f, .release = 0.004f},
                 .freq = 3200, .q = 1.5f, .seed = 11u + i});
    addTone(m, {.at = at, .dur = 0.045f, .freq = pitch, .freqEnd = pitch * 0.92f,
                .gain = 0.45f, .env = {.attack = 0.0008f, .decay = 0.010f, .release = 0.01f},
                .fmRatio = 1.5f, .fmIndex = 1.2f});
  }
  return effect("rotateMap", m, 0.45f);
}

Clip fire() {
  Mix m(kRate, 0.34f);
  addNoise(m, {.dur = 0.34f, .gain = 1.0f, .env = {.attack = 0.03f, .decay = 0.09f, .release = 0.08f},
               .freq = 600, .freqEnd = 3800, .q = 1.3f, .seed = 21});
  addTone(m, {.dur = 0.16f, .freq = 320, .freqEnd = 960, .gain = 0.12f,
              .env = {.attack = 0.01f, .decay = 0.05f, .release = 0.04f}});
  return effect("fire", m, kSmall);
}

Clip stopBall() {
  // Glass: a few inharmonic partials that ring briefly.
  Mix m(kRate, 0.2f);
  const float partials[][3] = {{2400, 0.5f, 0.06f}, {3770, 0.3f, 0.04f}, {5230, 0.2f, 0.028f},
                               {7110, 0.1f, 0.018f}};
  for (auto& p : partials)
    addTone(m, {.dur = 0.2f, .freq = p[0], .gain = p[1],
                .env = {.attack = 0.0005f, .decay = p[2], .release = 0.02f}});
  addNoise(m, {.dur = 0.004f, .gain = 0.4f, .env = {.attack = 0.0002f, .decay = 0.001f, .release = 0.001f},
               .filter = Filter::High, .freq = 5000, .seed = 31});
  return effect("stopBall", m, kSmall);
}

Clip ballBroken() {
  // A bubble bursting: its skin snaps, and the pitch jumps up as the air rushes out.
  Mix m(kRate, 0.1f);
  addTone(m, {.dur = 0.1f, .freq = 480, .freqEnd = 1500, .glide = 0.03f, .gain = 0.8f,
              .env = {.attack = 0.001f, .decay = 0.022f, .release = 0.02f}});
  addNoise(m, {.dur = 0.012f, .gain = 0.5f, .env = {.attack = 0.0003f, .decay = 0.003f, .release = 0.004f},
               .freq = 3200, .q = 0.9f, .seed = 41});
  return effect("ballBroken", m, kSmall);
}

Clip swapItem() {
  // A whoosh that falls, the opposite of the shot's.
  Mix m(kRate, 0.26f);
  addNoise(m, {.dur = 0.26f, .gain = 1.0f, .env = {.attack = 0.05f, .decay = 0.08f, .release = 0.06f},
               .freq = 2600, .freqEnd = 650, .q = 1.6f, .seed = 51});
  addTone(m, {.dur = 0.12f, .freq = 1300, .freqEnd = 700, .gain = 0.08f,
              .env = {.attack = 0.02f, .decay = 0.05f, .release = 0.03f}});
  return effect("swapItem", m, 0.4f);
}

Clip hitBorder() {
  // Wood: a low body with a hollow overtone and a short knock of noise.
  Mix m(kRate, 0.16f);
  addTone(m, {.dur = 0.16f, .freq = 210, .freqEnd = 175, .glide = 0.03f, .gain = 0.7f,
              .env = {.attack = 0.001f, .decay = 0.04f, .release = 0.02f}});
  addTone(m, {.dur = 0.1f, .freq = 560, .gain = 0.3f, .env = {.attack = 0.001f, .decay = 0.02f, .release = 0.02f}});
  addNoise(m, {.dur = 0.015f, .gain = 0.5f, .env = {.attack = 0.0005f, .decay = 0.004f, .release = 0.004f},
               .freq = 1400, .q = 1.2f, .seed = 61});
  return effect("hitBorder", m, kSmall);
}

Clip boing() {
  // A spring: a rising pitch with a wobble that dies away.
  Mix m(kRate, 0.4f);
  addTone(m, {.dur = 0.4f, .freq = 170, .freqEnd = 380, .glide = 0.1f, .gain = 0.7f,
              .env = {.attack = 0.004f, .decay = 0.15f, .release = 0.08f},
              .fmRatio = 1, .fmIndex = 1.2f, .fmIndexEnd = 0.2f,
              .vibratoHz = 14, .vibratoDepth = 3, .vibratoDecay = 0.14f});
  return effect("boing", m, 0.25f);
}

Clip star() {
  // A rising arpeggio of bells with glints above it.
  Mix m(kRate, 0.9f);
  const float notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) bell(m, 0.055f * i, note(notes[i]), 0.35f, 0.16f + 0.03f * i);
  for (int i = 0; i < 7; ++i)
    addTone(m, {.at = 0.2f + 0.07f * i, .dur = 0.08f, .freq = 4200.0f + 620 * ((i * 5) % 7),
                .gain = 0.07f, .env = {.attack = 0.002f, .decay = 0.02f, .release = 0.02f}});
  return effect("star", m, kEvent);
}

Clip fireWork() {
  Mix m(kRate, 1.7f);
  const float bursts[] = {0.0f, 0.42f, 0.86f};
  for (int i = 0; i < 3; ++i) {
    float at = bursts[i];
    addTone(m, {.at = at, .dur = 0.25f, .freq = 95, .freqEnd = 45, .gain = 0.6f,
                .env = {.attack = 0.002f, .decay = 0.07f, .release = 0.05f}});
    addNoise(m, {.at = at, .dur = 0.08f, .gain = 0.4f, .env = {.attack = 0.001f, .decay = 0.02f, .release = 0.02f},
                 .filter = Filter::Low, .freq = 1800, .seed = 70u + i});
    addNoise(m, {.at = at + 0.06f, .dur = 0.75f, .gain = 0.5f,
                 .env = {.attack = 0.01f, .decay = 0.25f, .release = 0.2f},
                 .freq = 3000, .density = 260, .seed = 80u + i});
  }
  return effect("fireWork", m, kSmall);
}

Clip clapHand() {
  // Two people clapping, a little out of step.
  Mix m(kRate, 1.3f);
  for (int i = 0; i < 6; ++i) {
    clap(m, 0.19f * i, 0.9f, 90u + i);
    clap(m, 0.19f * i + 0.017f + 0.006f * (i % 3), 0.6f, 100u + i);
  }
  return effect("clapHand", m, 0.45f);
}

Clip lightning() {
  // A zap: a falling buzz over crackle, with a thump underneath.
  Mix m(kRate, 0.7f);
  addTone(m, {.dur = 0.5f, .freq = 1400, .freqEnd = 110, .glide = 0.38f, .wave = Wave::Saw,
              .gain = 0.35f, .env = {.attack = 0.002f, .decay = 0.16f, .release = 0.1f},
              .fmRatio = 0.5f, .fmIndex = 4, .fmIndexEnd = 1, .lowpass = 5000});
  addNoise(m, {.dur = 0.6f, .gain = 0.2f, .env = {.attack = 0.001f, .decay = 0.18f, .release = 0.1f},
               .freq = 3500, .density = 900, .seed = 111});
  addTone(m, {.dur = 0.3f, .freq = 80, .freqEnd = 40, .gain = 0.4f,
              .env = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f}});
  return effect("lightning", m, kBig / 0.8f);
}

Clip bombExplode() {
  Mix m(kRate, 0.95f);
  addTone(m, {.dur = 0.9f, .freq = 115, .freqEnd = 36, .glide = 0.3f, .gain = 0.9f,
              .env = {.attack = 0.002f, .decay = 0.22f, .release = 0.2f}});
  addNoise(m, {.dur = 0.9f, .gain = 0.8f, .env = {.attack = 0.002f, .decay = 0.2f, .release = 0.25f},
               .filter = Filter::Low, .freq = 1800, .freqEnd = 180, .q = 0.8f, .seed = 121});
  addNoise(m, {.dur = 0.01f, .gain = 0.4f, .env = {.attack = 0.0003f, .decay = 0.003f, .release = 0.003f},
               .filter = Filter::High, .freq = 2000, .seed = 122});
  return effect("bombExplode", m, kBig);
}

Clip click() {
  Mix m(kRate, 0.06f);
  addTone(m, {.dur = 0.06f, .freq = 1750, .gain = 0.6f,
              .env = {.attack = 0.0005f, .decay = 0.01f, .release = 0.01f}});
  addTone(m, {.dur = 0.03f, .freq = 3500, .wave = Wave::Triangle, .gain = 0.15f,
              .env = {.attack = 0.0005f, .decay = 0.006f, .release = 0.005f}});
  addNoise(m, {.dur = 0.003f, .gain = 0.3f, .env = {.attack = 0.0002f, .decay = 0.001f, .release = 0.001f},
               .filter = Filter::High, .freq = 4000, .seed = 131});
  return effect("click", m, 0.4f);
}

Clip gotDragon() {
  // "Bi-bip!" and a ping: a happy pick-up.
  Mix m(kRate, 0.5f);
  chirp(m, 0.0f, 1150, 1750, 0.08f, 0.5f);
  chirp(m, 0.09f, 1450, 2350, 0.1f, 0.55f);
  bell(m, 0.18f, note(93), 0.3f, 0.06f, 2, 1.5f);
  return effect("gotDragon", m, kSmall);
}

Clip dragonWing() {
  // Two soft beats of air.
  Mix m(kRate, 0.46f);
  for (int i = 0; i < 2; ++i) {
    float at = 0.2f * i;
    addNoise(m, {.at = at, .dur = 0.2f, .gain = 1.0f,
                 .env = {.attack = 0.05f, .decay = 0.05f, .release = 0.08f},
                 .filter = Filter::Low, .freq = 350, .freqEnd = 1100, .q = 1.1f, .seed = 141u + i});
    addTone(m, {.at = at + 0.03f, .dur = 0.12f, .freq = 75, .freqEnd = 60, .gain = 0.25f,
                .env = {.attack = 0.03f, .decay = 0.04f, .release = 0.05f}});
  }
  return effect("dragonWing", m, 0.6f);
}

Clip freeBabyDragon() {
  // Three rising chirps: a baby dragon glad to be out.
  Mix m(kRate, 0.55f);
  chirp(m, 0.0f, 1400, 2100, 0.1f, 0.5f);
  chirp(m, 0.13f, 1600, 2400, 0.1f, 0.5f);
  chirp(m, 0.26f, 1900, 2950, 0.22f, 0.6f);
  return effect("freeBabyDragon", m, kSmall);
}

Clip warning() {
  // A soft two-tone alarm, round enough not to nag when the mascot frets again.
  Mix m(kRate, 0.7f);
  for (int i = 0; i < 4; ++i) {
    float f = i % 2 ? 660.0f : 880.0f;
    addTone(m, {.at = 0.17f * i, .dur = 0.15f, .freq = f, .wave = Wave::Triangle, .gain = 0.35f,
                .env = {.attack = 0.008f, .decay = 0.12f, .sustain = 0.5f, .release = 0.04f},
                .lowpass = 3000});
    addTone(m, {.at = 0.17f * i, .dur = 0.15f, .freq = f * 2, .gain = 0.06f,
                .env = {.attack = 0.008f, .decay = 0.05f, .release = 0.04f}});
  }
  return effect("warning", m, 0.22f);
}

Clip clearFog() {
  // Wind rising and falling through a slowly moving band.
  Mix m(kRate, 1.8f);
  addNoise(m, {.dur = 0.9f, .gain = 1.0f, .env = {.attack = 0.5f, .decay = 10, .sustain = 1, .release = 0.01f},
               .freq = 380, .freqEnd = 1250, .q = 2.2f, .seed = 151});
  addNoise(m, {.at = 0.9f, .dur = 0.9f, .gain = 1.0f, .env = {.attack = 0.01f, .decay = 0.35f, .release = 0.4f},
               .freq = 1250, .freqEnd = 450, .q = 2.2f, .seed = 152});
  addNoise(m, {.at = 0.3f, .dur = 1.3f, .gain = 0.06f, .env = {.attack = 0.4f, .decay = 0.5f, .release = 0.5f},
               .filter = Filter::High, .freq = 4000, .seed = 153});
  return effect("clearFog", m, 0.5f);
}

Clip great() {
  // "Gre-eat!": one sung syllable gliding up, over a bright chord.
  Mix m(kRate, 0.75f);
  addVoice(m, {.at = 0.02f, .dur = 0.42f, .freq = note(67), .freqEnd = note(72), .from = kE, .to = kI,
               .gain = 0.6f});
  addNoise(m, {.at = 0.44f, .dur = 0.02f, .gain = 0.2f, .env = {.attack = 0.001f, .decay = 0.005f, .release = 0.005f},
               .filter = Filter::High, .freq = 3500, .seed = 161});
  for (float n : {72.0f, 76.0f, 79.0f}) bell(m, 0.3f, note(n + 12), 0.12f, 0.12f);
  return effect("great", m, kVoice);
}

Clip perfect() {
  // "Per-fect!": two syllables, the second higher, then a sparkle.
  Mix m(kRate, 0.85f);
  addVoice(m, {.at = 0.02f, .dur = 0.2f, .freq = note(72), .from = kEr, .to = kEr, .gain = 0.55f});
  addNoise(m, {.at = 0.23f, .dur = 0.05f, .gain = 0.12f, .env = {.attack = 0.01f, .decay = 0.02f, .release = 0.01f},
               .filter = Filter::High, .freq = 2500, .seed = 171});
  addVoice(m, {.at = 0.27f, .dur = 0.34f, .freq = note(76), .freqEnd = note(79), .from = kE, .to = kE,
               .gain = 0.6f});
  addNoise(m, {.at = 0.62f, .dur = 0.02f, .gain = 0.2f, .env = {.attack = 0.001f, .decay = 0.005f, .release = 0.005f},
               .filter = Filter::High, .freq = 3500, .seed = 172});
  for (int i = 0; i < 4; ++i) bell(m, 0.45f + 0.05f * i, note(84.0f + 4 * i - (i == 3)), 0.12f, 0.09f);
  return effect("perfect", m, kVoice);
}

Clip nice() {
  // "Ni-ice": a vowel from "ah" to "ee" and a soft hiss.
  Mix m(kRate, 0.62f);
  addVoice(m, {.at = 0.02f, .dur = 0.4f, .freq = note(72), .freqEnd = note(76), .from = kA, .to = kI,
               .gain = 0.6f});
  addNoise(m, {.at = 0.4f, .dur = 0.12f, .gain = 0.15f, .env = {.attack = 0.02f, .decay = 0.05f, .release = 0.04f},
               .filter = Filter::High, .freq = 5500, .seed = 181});
  bell(m, 0.25f, note(88), 0.12f, 0.1f);
  return effect("nice", m, kVoice);
}

Clip gameOver() {
  // "Wah, wah, wah, waaah": a slow fall with a drooping last note.
  Mix m(kRate, 2.0f);
  const float notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    addTone(m, {.at = 0.38f * i, .dur = 0.34f, .freq = note(notes[i]), .wave = Wave::Saw, .gain = 0.4f,
                .env = {.attack = 0.03f, .decay = 0.4f, .sustain = 0.5f, .release = 0.08f},
                .vibratoHz = 5, .vibratoDepth = 0.15f, .lowpass = 1200});
  addTone(m, {.at = 1.14f, .dur = 0.85f, .freq = note(64), .freqEnd = note(62), .wave = Wave::Saw, .gain = 0.4f,
              .env = {.attack = 0.03f, .decay = 0.6f, .sustain = 0.4f, .release = 0.3f},
              .vibratoHz = 5, .vibratoDepth = 0.5f, .lowpass = 1000});
  return effect("gameOver", m, 0.35f);
}

Clip specialFire() {
  // A big whoosh with a flame's roar and crackle.
  Mix m(kRate, 0.8f);
  addNoise(m, {.dur = 0.8f, .gain = 1.0f, .env = {.attack = 0.06f, .decay = 0.25f, .release = 0.2f},
               .freq = 300, .freqEnd = 2600, .q = 1.0f, .seed = 191});
  addNoise(m, {.dur = 0.7f, .gain = 0.6f, .env = {.attack = 0.03f, .decay = 0.3f, .release = 0.2f},
               .filter = Filter::Low, .freq = 220, .q = 0.9f, .seed = 192});
  addNoise(m, {.at = 0.1f, .dur = 0.6f, .gain = 0.12f, .env = {.attack = 0.02f, .decay = 0.2f, .release = 0.15f},
               .freq = 2500, .density = 120, .seed = 193});
  return effect("specialFire", m, kEvent);
}

Clip win() {
  // A short brass fanfare that lands on a major chord.
  Mix m(kRate, 1.7f);
  auto brass = [&](float at, float dur, float midi, float gain) {
    addTone(m, {.at = at, .dur = dur, .freq = note(midi), .gain = gain,
                .env = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.6f, .release = 0.08f},
                .fmRatio = 1, .fmIndex = 2.6f, .fmIndexEnd = 1.4f, .vibratoHz = 5.5f,
                .vibratoDepth = dur > 0.3f ? 0.12f : 0});
  };
  brass(0.0f, 0.12f, 67, 0.35f);
  brass(0.13f, 0.12f, 72, 0.35f);
  brass(0.26f, 0.12f, 76, 0.35f);
  brass(0.4f, 0.25f, 79, 0.4f);
  brass(0.68f, 0.95f, 84, 0.35f);
  brass(0.68f, 0.95f, 76, 0.25f);
  brass(0.68f, 0.95f, 72, 0.25f);
  for (int i = 0; i < 5; ++i) bell(m, 0.7f + 0.06f * i, note(96.0f + (i % 3) * 4), 0.08f, 0.1f);
  return effect("win", m, kBig);
}

Clip buyItem() {
  // "Cha-ching": a metallic scrape, then two coin rings.
  Mix m(kRate, 0.75f);
  addNoise(m, {.dur = 0.05f, .gain = 0.5f, .env = {.attack = 0.001f, .decay = 0.015f, .release = 0.01f},
               .filter = Filter::High, .freq = 3500, .seed = 201});
  bell(m, 0.0f, 1900, 0.15f, 0.03f, 1.41f, 3);
  bell(m, 0.09f, note(100), 0.35f, 0.14f, 1.41f, 1.6f);
  bell(m, 0.16f, note(105), 0.3f, 0.18f, 1.41f, 1.6f);
  return effect("buyItem", m, 0.35f);
}

}  // namespace bh::recipes
