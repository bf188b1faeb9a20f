#include <array>
#include <vector>

#include "art/sound/Recipes.h"
#include "art/sound/Synth.h"

namespace bh::recipes {

using namespace synth;

namespace {

// Music needs no more than this, and it halves the work.
constexpr int kRate = 22050;
constexpr int kBars = 8;
// Peaks as heard, shares of full scale: the music sits well under the effects, so a shot
// or a pop always stands out and the sum of everything stays clear of full scale.
constexpr float kHeardPeak = 0.2f;
// The level's loop plays at 0.4 of full volume, the map's at full volume.
constexpr float kLevelVolume = 0.4f;

struct Note {
  float beat, beats, midi;
};

struct Chord {
  float root;
  std::array<float, 3> tones;
};

void kick(Mix& m, float at) {
  addTone(m, {.at = at, .dur = 0.2f, .freq = 125, .freqEnd = 45, .glide = 0.06f, .gain = 0.5f,
              .env = {.attack = 0.001f, .decay = 0.07f, .release = 0.04f}});
}

void snap(Mix& m, float at, uint32_t seed) {
  addNoise(m, {.at = at, .dur = 0.12f, .gain = 0.35f, .env = {.attack = 0.001f, .decay = 0.035f, .release = 0.03f},
               .freq = 1800, .q = 0.8f, .seed = seed});
}

void hat(Mix& m, float at, float gain, uint32_t seed) {
  addNoise(m, {.at = at, .dur = 0.04f, .gain = gain, .env = {.attack = 0.0005f, .decay = 0.012f, .release = 0.01f},
               .filter = Filter::High, .freq = 7000, .seed = seed});
}

}  // namespace

Clip levelMusic() {
  // 120 beats a minute, eight bars of a bouncy tune over C G Am F C G F G.
  constexpr float kBeat = 0.5f;
  Mix m(kRate, kBars * 4 * kBeat, true);
  const std::array<Chord, kBars> chords{{{48, {60, 64, 67}},
                                         {43, {59, 62, 67}},
                                         {45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {48, {60, 64, 67}},
                                         {43, {59, 62, 67}},
                                         {41, {57, 60, 65}},
                                         {43, {59, 62, 67}}}};
  const std::vector<Note> tune{
      {0, .5f, 76},  {.5f, .5f, 79},  {1, 1, 84},    {2, .5f, 79},  {2.5f, .5f, 76}, {3, 1, 79},
      {4, .5f, 74},  {4.5f, .5f, 79}, {5, 1, 83},    {6, .5f, 81},  {6.5f, .5f, 79}, {7, 1, 74},
      {8, .5f, 72},  {8.5f, .5f, 76}, {9, 1, 81},    {10, .5f, 79}, {10.5f, .5f, 76}, {11, 1, 72},
      {12, 1, 77},   {13, .5f, 81},   {13.5f, .5f, 79}, {14, .5f, 77}, {14.5f, .5f, 76}, {15, 1, 74},
      {16, .5f, 76}, {16.5f, .5f, 79}, {17, 1, 84},  {18, .5f, 86}, {18.5f, .5f, 84}, {19, 1, 79},
      {20, .5f, 83}, {20.5f, .5f, 81}, {21, 1, 79},  {22, .5f, 74}, {22.5f, .5f, 79}, {23, 1, 83},
      {24, 1, 81},   {25, .5f, 84},   {25.5f, .5f, 81}, {26, .5f, 79}, {26.5f, .5f, 77}, {27, 1, 76},
      {28, 1, 74},   {29, .5f, 79},   {29.5f, .5f, 81}, {30, 1, 83}};
  for (const Note& n : tune)
    addTone(m, {.at = n.beat * kBeat, .dur = n.beats * kBeat * 0.95f + 0.1f, .freq = midiHz(n.midi),
                .gain = 0.22f, .env = {.attack = 0.004f, .decay = 0.22f, .sustain = 0.15f, .release = 0.08f},
                .fmRatio = 1, .fmIndex = 1.8f, .fmIndexEnd = 0.3f});
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[bar];
    float t = bar * 4 * kBeat;
    const Note bass[] = {{0, .9f, c.root}, {1.5f, .4f, c.root}, {2, .9f, c.root + 7},
                         {3.5f, .4f, c.root + 12}};
    for (const Note& b : bass)
      addTone(m, {.at = t + b.beat * kBeat, .dur = b.beats * kBeat, .freq = midiHz(b.midi - 12),
                  .wave = Wave::Triangle, .gain = 0.35f,
                  .env = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.4f, .release = 0.04f},
                  .lowpass = 700});
    for (int beat = 0; beat < 4; ++beat) {
      for (float tone : c.tones)
        addTone(m, {.at = t + (beat + 0.5f) * kBeat, .dur = 0.3f, .freq = midiHz(tone), .gain = 0.07f,
                    .env = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f},
                    .fmRatio = 4, .fmIndex = 1.0f, .fmIndexEnd = 0});
      if (beat % 2 == 0) kick(m, t + beat * kBeat);
      else snap(m, t + beat * kBeat, 300u + bar * 4 + beat);
      hat(m, t + beat * kBeat, 0.08f, 400u + bar * 8 + beat * 2);
      hat(m, t + (beat + 0.5f) * kBeat, 0.12f, 401u + bar * 8 + beat * 2);
    }
  }
  return finish("levelMusic", m, kHeardPeak / kLevelVolume);
}

Clip mapMusic() {
  // 100 beats a minute, a slow wash of pads and bells over Am F C G Am F G G.
  constexpr float kBeat = 0.6f;
  constexpr float kBar = 4 * kBeat;
  Mix m(kRate, kBars * kBar, true);
  const std::array<Chord, kBars> chords{{{45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {48, {55, 60, 64}},
                                         {43, {55, 59, 62}},
                                         {45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {43, {55, 59, 62}},
                                         {43, {55, 60, 62}}}};
  const std::vector<Note> tune{{0, 2, 76}, {2, 2, 72}, {4, 3, 72}, {7, 1, 74}, {8, 2, 72},
                               {10, 2, 71}, {12, 4, 74}, {16, 2, 76}, {18, 2, 79}, {20, 3, 77},
                               {23, 1, 76}, {24, 3, 74}, {28, 3, 74}};
  for (const Note& n : tune)
    addTone(m, {.at = n.beat * kBeat, .dur = n.beats * kBeat, .freq = midiHz(n.midi), .gain = 0.12f,
                .env = {.attack = 0.12f, .decay = 1.5f, .sustain = 0.5f, .release = 0.35f},
                .vibratoHz = 4.5f, .vibratoDepth = 0.1f, .lowpass = 2500});
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[bar];
    float t = bar * kBar;
    // Pads overlap into the next bar; the last bar's wrap round into the first, so the
    // seam is one more bar line.
    for (float tone : c.tones)
      addTone(m, {.at = t, .dur = kBar + 0.3f, .freq = midiHz(tone), .wave = Wave::Triangle,
                  .gain = 0.09f, .env = {.attack = 0.5f, .decay = 2, .sustain = 0.7f, .release = 0.6f},
                  .lowpass = 1400});
    addTone(m, {.at = t, .dur = kBar - 0.1f, .freq = midiHz(c.root - 12), .gain = 0.25f,
                .env = {.attack = 0.02f, .decay = 0.9f, .sustain = 0.3f, .release = 0.4f}});
    const float arpeggio[][2] = {{0, 0}, {1, 1}, {1.5f, 2}, {2.5f, 1}, {3, 2}};
    for (auto& a : arpeggio)
      addTone(m, {.at = t + a[0] * kBeat, .dur = 0.9f,
                  .freq = midiHz(c.tones[static_cast<int>(a[1])] + 12), .gain = 0.07f,
                  .env = {.attack = 0.003f, .decay = 0.35f, .release = 0.1f},
                  .fmRatio = 3.5f, .fmIndex = 1.2f, .fmIndexEnd = 0});
  }
  // Pads and bells fill more of the time than the level's tune; a lower peak keeps the
  // two loops about as loud.
  return finish("mapMusic", m, kHeardPeak * 0.65f);
}

}  // namespace bh::recipes
