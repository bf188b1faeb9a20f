// The game's sound as a player hears it: each clip clean on its own, the loops seamless,
// and whole sessions mixed the way the output device mixes its channels (a sum of every
// playing channel at its volume, with headroom, then the output's limiter) staying clear
// of clipping at the loudness phone games play at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/sound/SoundBank.h"
#include "helpers/SimRun.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"

using namespace bh;

namespace {

constexpr int kOutRate = 44100;

std::map<std::string, SoundBank::Clip> clipsByName() {
  const SoundBank& b = soundBank();
  std::map<std::string, SoundBank::Clip> m;
  for (const SoundBank::Clip& c :
       {b.rotateMap, b.fire, b.stopBall, b.ballBroken, b.swapItem, b.hitBorder, b.boing, b.star,
        b.fireWork, b.clapHand, b.lightning, b.background, b.bombExplode, b.click, b.gotDragon,
        b.dragonWing, b.freeBabyDragon, b.warning, b.map, b.clearFog, b.great, b.perfect, b.nice,
        b.gameOver, b.specialFire, b.win, b.buyItem})
    m[c->name] = c;
  return m;
}

// Sample of a clip at an output frame, linearly resampled, wrapping when it loops.
float sampleAt(const AudioClip& c, int64_t outFrame, bool loop) {
  double pos = static_cast<double>(outFrame) * c.sampleRate / kOutRate;
  auto n = static_cast<int64_t>(c.samples.size());
  auto i = static_cast<int64_t>(pos);
  if (!loop && i + 1 >= n) return 0;
  double f = pos - static_cast<double>(i);
  float a = c.samples[static_cast<size_t>(i % n)], b = c.samples[static_cast<size_t>((i + 1) % n)];
  return static_cast<float>((a + (b - a) * f) / 32768.0);
}

struct Loudest {
  float peak = 0;
  double at = 0;
};

// Mixes the plays: a play sounds from its start until its clip ends or the next play on
// the same channel cuts it; a loop runs to the end of the session. Stops and volume changes
// are not in the record, so this hears every loop as long and as loud as it was started,
// which is louder than the game ever is.
std::vector<float> mixDown(const std::vector<NullAudioDevice::Play>& plays, double end) {
  const auto clips = clipsByName();
  std::vector<float> out(static_cast<size_t>(end * kOutRate) + 1, 0.0f);
  for (size_t k = 0; k < plays.size(); ++k) {
    const NullAudioDevice::Play& p = plays[k];
    auto found = clips.find(p.clip);
    if (found == clips.end()) continue;
    const AudioClip& c = *found->second;
    double until = p.loop ? end : p.at + c.lengthSeconds();
    for (size_t j = k + 1; j < plays.size(); ++j)
      if (plays[j].channel == p.channel) {
        until = std::min(until, plays[j].at);
        break;
      }
    auto from = static_cast<int64_t>(p.at * kOutRate);
    auto to = std::min(static_cast<int64_t>(until * kOutRate), static_cast<int64_t>(out.size()));
    for (int64_t f = from; f < to; ++f)
      out[static_cast<size_t>(f)] += p.volume * sampleAt(c, f - from, p.loop);
  }
  return out;
}

// The loudest moment of the sum before the limiter: under 1 / kOutputHeadroom, the
// device's mixer never clips it.
Loudest mixPeak(const std::vector<NullAudioDevice::Play>& plays, double end) {
  std::vector<float> out = mixDown(plays, end);
  Loudest l;
  for (size_t f = 0; f < out.size(); ++f)
    if (std::fabs(out[f]) > l.peak) l = {std::fabs(out[f]), static_cast<double>(f) / kOutRate};
  return l;
}

// Loudness of the loudest 50 ms of a clip at a volume, in dB of full scale.
double loudestWindowDb(const AudioClip& c, float volume) {
  auto window = static_cast<size_t>(c.sampleRate / 20);
  double sum = 0, best = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    double x = c.samples[i] / 32768.0;
    sum += x * x;
    if (i >= window) {
      double old = c.samples[i - window] / 32768.0;
      sum -= old * old;
    }
    best = std::max(best, sum);
  }
  return 20 * std::log10(volume * std::sqrt(best / static_cast<double>(window)));
}

double meanDb(const AudioClip& c, float volume) {
  double sum = 0;
  for (int16_t s : c.samples) sum += (s / 32768.0) * (s / 32768.0);
  return 20 * std::log10(volume * std::sqrt(sum / static_cast<double>(c.samples.size())));
}

// Busy moments of real play: pops over the music, a bomb and a lightning ball going off in
// the crowd, the freed dragon's cheer, and the win with its after-win shots.
constexpr const char* kBusyLevel =
    "level 1\nuntil ready\n"
    "shoot -3.4 5.5\nuntil ready 8\n"
    "tap Bag\nwait 1\ntap ItemBoomBall\nwait 1\nshoot 0 6.4\nuntil ready 8\n"
    "tap Bag\nwait 1\ntap ItemLightningBall\nwait 1\nshoot -1.5 6.4\n"
    "until idle 20\nwait 4\ndump\n";

// One biquad of a K-weighting filter.
struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Integrated loudness (LUFS) of a mono mix played on both channels, as the EBU R128 meter
// hears it: K-weighted, in 400 ms blocks every 100 ms, gated at -70 LUFS and at 10 LU
// under the gated mean.
double integratedLoudness(const std::vector<float>& mono) {
  const double pi = 3.14159265358979323846;
  double k = std::tan(pi * 1681.974450955533 / kOutRate), q = 0.7071752369554196;
  double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / kOutRate), q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  std::vector<double> power;
  for (float x : mono) {
    double y = highPass.step(shelf.step(x));
    power.push_back(2 * y * y);
  }
  const size_t block = kOutRate * 4 / 10, hop = kOutRate / 10;
  std::vector<double> blocks;
  for (size_t at = 0; at + block <= power.size(); at += hop) {
    double sum = 0;
    for (size_t i = at; i < at + block; ++i) sum += power[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  auto lufs = [](double z) { return -0.691 + 10 * std::log10(z); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (lufs(z) > gate) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  return lufs(gatedMean(lufs(gatedMean(-70)) - 10));
}

NullAudioDevice::Play startNow(int channel, const std::string& clip, float volume) {
  return {channel, clip, volume, false, 0.0};
}

}  // namespace

TEST(SoundMix, aBusyLevelStaysBelowFullScale) {
  sim::SimOptions o;
  o.assets = testsim::gameAssets();
  o.seed = 3;
  sim::Simulator sim(o);
  auto r = testsim::run(sim, kBusyLevel);
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_TRUE(testsim::played(r, "audioBoom") && testsim::played(r, "audioLightning") &&
              testsim::played(r, "audioWin"))
      << "the session no longer reaches its busy moments";
  auto* device = dynamic_cast<NullAudioDevice*>(&sim.engine().audio().device());
  ASSERT_NE(device, nullptr);
  std::vector<NullAudioDevice::Play> plays(device->plays().begin(), device->plays().end());
  Loudest l = mixPeak(plays, plays.back().at + 2);
  RecordProperty("peak", std::to_string(l.peak));
  EXPECT_LT(l.peak, 0.9f / kOutputHeadroom) << "at " << l.at << " s";
  std::vector<float> mix = mixDown(plays, plays.back().at + 2);
  Limiter limiter(kOutRate, 1, 1);
  limiter.process(mix.data(), mix.size());
  EXPECT_GT(limiter.deepestGain(), 0.5f) << "the limiter holds the busiest moment without squashing it";
}

// The moments the rules pile up, every clip started in the same instant, their attacks
// lined up: worse than play ever lines them up, and still short of clipping.
TEST(SoundMix, pileUpsStayBelowFullScale) {
  const std::vector<std::vector<NullAudioDevice::Play>> pileUps{
      {{0, "levelMusic", 0.4f, true, 0}, startNow(1, "bombExplode", 1), startNow(2, "ballBroken", 1),
       startNow(3, "boing", 1), startNow(4, "stopBall", 1), startNow(5, "great", 0.5f)},
      {{0, "levelMusic", 0.4f, true, 0}, startNow(1, "lightning", 0.7f), startNow(2, "ballBroken", 1),
       startNow(3, "freeBabyDragon", 1), startNow(4, "perfect", 0.5f), startNow(5, "hitBorder", 1)},
      {startNow(1, "win", 1), startNow(2, "clapHand", 1), startNow(3, "fireWork", 1),
       startNow(4, "star", 1), startNow(5, "buyItem", 1), startNow(6, "fire", 1)},
  };
  for (const auto& plays : pileUps) {
    SCOPED_TRACE(plays[1].clip);
    EXPECT_LT(mixPeak(plays, 2.5).peak, 1.0f / kOutputHeadroom);
  }
}

TEST(SoundMix, loopsJoinWithoutAJump) {
  const SoundBank& b = soundBank();
  for (const SoundBank::Clip& c : {b.background, b.map, b.rotateMap}) {
    SCOPED_TRACE(c->name);
    const std::vector<int16_t>& s = c->samples;
    const size_t n = s.size();
    // How far a sample strays from the line through the two before it, wrapping round: a
    // cut note or a jump at the seam strays far more than the smooth waves either side.
    auto bend = [&](size_t i) {
      return std::abs(s[i % n] - 2 * s[(i + n - 1) % n] + s[(i + n - 2) % n]) / 32768.0;
    };
    const size_t around = static_cast<size_t>(c->sampleRate / 100);
    double sum = 0;
    for (size_t i = 2; i < around; ++i) sum += bend(i) * bend(i) + bend(n - i) * bend(n - i);
    double nearby = std::sqrt(sum / static_cast<double>(2 * (around - 2)));
    for (size_t i : {n, n + 1})
      EXPECT_LE(bend(i), std::max(4 * nearby, 0.0005)) << "a click where the loop starts again";
  }
}

// The music is a bed under the play: on average far under the quietest of the sounds a
// shot makes, so they never drown in it.
TEST(SoundMix, musicSitsUnderTheEffects) {
  const SoundBank& b = soundBank();
  double quietestShotSound = 0;
  for (const SoundBank::Clip& c : {b.fire, b.stopBall, b.ballBroken, b.hitBorder, b.boing})
    quietestShotSound = std::min(quietestShotSound, loudestWindowDb(*c, 1));
  EXPECT_LT(meanDb(*b.background, 0.4f), quietestShotSound - 6);
  EXPECT_LT(meanDb(*b.map, 1), quietestShotSound - 6);
  EXPECT_LT(std::fabs(meanDb(*b.background, 0.4f) - meanDb(*b.map, 1)), 3) << "the two loops about as loud";
}

// A minute of play as the loudness tool plays it (a shot every 2 s up the board, seed 1,
// until the level ends), on a full wall of three colours of its own so that redesigned
// levels leave the measure as it is: as the device mixes and limits it, it sits near the
// loudness phone games mix to, -16 LUFS, its peaks under the limiter's ceiling. The tool's
// recording of the real game is the measure (-16.5 LUFS, true peak -3.1 dBFS); this game
// runs on other frames, and the record keeps no fades, so it reads a little quieter.
TEST(SoundMix, aMinuteOfPlaySitsAtPhoneLoudnessWithoutClipping) {
  sim::SimOptions o;
  o.assets = testsim::testAssets();
  o.seed = 1;
  sim::Simulator sim(o);
  std::string script = "level 91\n";
  const char* aims[] = {"-1.73 1.7", "-0.24 1.7", "1.25 1.7"};
  for (int i = 0; i < 30; ++i) script += std::string("shoot ") + aims[i % 3] + "\nwait 2\n";
  auto r = testsim::run(sim, script);
  ASSERT_TRUE(r.ok) << r.errors;
  auto* device = dynamic_cast<NullAudioDevice*>(&sim.engine().audio().device());
  ASSERT_NE(device, nullptr);
  std::vector<NullAudioDevice::Play> plays(device->plays().begin(), device->plays().end());
  // The record keeps no stops: the music ends where the level does.
  double end = 60;
  for (const NullAudioDevice::Play& p : plays)
    if (p.clip == "gameOver" || p.clip == "win") end = std::min(end, p.at);
  std::vector<float> mix = mixDown(plays, end);
  Limiter(kOutRate, 1, 1).process(mix.data(), mix.size());
  double loudness = integratedLoudness(mix);
  RecordProperty("lufs", std::to_string(loudness));
  EXPECT_GT(loudness, -19.5);
  EXPECT_LT(loudness, -14.5);
  float peak = 0;
  for (float x : mix) peak = std::max(peak, std::fabs(x));
  EXPECT_LE(peak, kOutputCeiling);
}
