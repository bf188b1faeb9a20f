/*
 * Checks sound at three levels: sources played through an engine, the two audio devices on their
 * own, and the limiter that works on output samples. In the engine tests a source's play reaches a
 * recording device, and simulated time moved by step() decides when a one-shot has ended. Plays
 * can be read in two places: takePlayed() gives source names and empties itself, while the
 * device's plays() keeps channel numbers and stays filled after that read. The SDL tests choose
 * their driver through an environment variable, which has to be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/EngineFactory.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"

using namespace bh;

namespace {

// Builds a clip of constant samples, since the tests look only at its name and length. The count
// is seconds times rate cut to a whole number, so 0.5 s at 44100 gives 22050 samples.
std::shared_ptr<const AudioClip> clipOf(const std::string& name, float seconds, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = rate;
  c->samples.assign(static_cast<size_t>(seconds * rate), 1000);
  return c;
}

// The engine's config takes ownership of the device. The raw pointer is kept just to inspect what
// was played, so the fixture must not delete it. Members are built in declaration order: device,
// then engine, then object.
struct AudioFixture : ::testing::Test {
  NullAudioDevice* device = new NullAudioDevice;
  Engine engine = makeEngine([this] {
    EngineConfig c;
    c.audioDevice.reset(device);
    return c;
  }());
  GameObject* object = engine.createObject("speaker");

  // Each call adds another source to the same object, so deactivating or destroying that object
  // affects all of them. The clip gets a different name from the source, which lets a test tell
  // which of the two a record holds.
  AudioSource* source(const std::string& name, float seconds) {
    auto* s = object->addComponent<AudioSource>();
    s->sourceName = name;
    s->clip = clipOf(name + "Clip", seconds);
    return s;
  }
  void step(float seconds) { engine.runFor(seconds); }
};

}  // namespace

TEST_F(AudioFixture, aSourcePlaysItsClipForItsLength) {
  AudioSource* pop = source("audioPop", 0.5f);
  EXPECT_FALSE(pop->isPlaying());
  pop->play();
  EXPECT_TRUE(pop->isPlaying());
  step(0.3f);
  EXPECT_TRUE(pop->isPlaying());
  // 0.3 + 0.25 = 0.55 s, just past the 0.5 s clip.
  step(0.25f);
  EXPECT_FALSE(pop->isPlaying()) << "a one-shot ends after the clip's length";
  EXPECT_EQ(engine.audio().takePlayed(), std::vector<std::string>{"audioPop"});
  EXPECT_TRUE(engine.audio().takePlayed().empty()) << "taken plays are gone";
}

TEST_F(AudioFixture, playingAgainRestartsAndSourcesOverlap) {
  AudioSource* a = source("audioA", 0.5f);
  AudioSource* b = source("audioB", 0.5f);
  a->play();
  step(0.3f);
  // The first play would end at 0.5 s. Restarted at 0.3 s, it runs until 0.8 s and so is still
  // playing at the 0.6 s check.
  a->play();
  b->play();
  step(0.3f);
  EXPECT_TRUE(a->isPlaying()) << "the restart runs a full length from its start";
  EXPECT_TRUE(b->isPlaying());
  a->stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying()) << "stopping one source leaves the other";
  // A restart counts as a play of its own, and stopping a source does not remove its record.
  EXPECT_EQ(engine.audio().takePlayed(), (std::vector<std::string>{"audioA", "audioA", "audioB"}));
  ASSERT_EQ(device->plays().size(), 3u);
  EXPECT_EQ(device->plays()[0].channel, device->plays()[1].channel);
  EXPECT_NE(device->plays()[0].channel, device->plays()[2].channel) << "a channel per source";
}

TEST_F(AudioFixture, loopsPlayUntilStoppedAndVolumeFollowsAPlay) {
  AudioSource* music = source("audioMusic", 0.2f);
  music->loop = true;
  music->volume = 0.4f;
  music->play();
  // Five times the clip's 0.2 s, so only looping can keep it playing.
  step(1.0f);
  EXPECT_TRUE(music->isPlaying());
  int channel = device->plays().back().channel;
  EXPECT_FLOAT_EQ(device->volume(channel), 0.4f);
  music->volume = 0.1f;
  // One frame is run so that the engine can pass the new volume on to the device.
  step(1.0f / 60);
  EXPECT_FLOAT_EQ(device->volume(channel), 0.1f) << "a volume change reaches the play under way";
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioFixture, inactiveOrClipLessSourcesStaySilent) {
  AudioSource* s = source("audioS", 1.0f);
  s->play();
  object->setActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating stops the sound";
  // A play on an inactive object is dropped, not held back: activating the object again starts
  // nothing.
  s->play();
  object->setActive(true);
  EXPECT_FALSE(s->isPlaying());
  AudioSource* empty = object->addComponent<AudioSource>();
  empty->play();
  EXPECT_FALSE(empty->isPlaying());
  // Only the first play is listed; the one while inactive and the one without a clip leave no
  // record.
  EXPECT_EQ(engine.audio().takePlayed(), std::vector<std::string>{"audioS"});
}

TEST_F(AudioFixture, destroyedSourcesGiveTheirChannelBack) {
  source("audioFirst", 1.0f)->play();
  int first = device->plays().back().channel;
  engine.destroy(object);
  // Destruction waits for the end of the frame, so the channel is free only after this step.
  step(1.0f / 60);
  GameObject* other = engine.createObject("other");
  auto* s = other->addComponent<AudioSource>();
  s->clip = clipOf("c", 1.0f);
  s->play();
  EXPECT_EQ(device->plays().back().channel, first);
  EXPECT_TRUE(s->isPlaying()) << "the reused channel starts fresh";
}

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer be valid afterwards.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  // A variable that was unset before is removed again, not left empty; the optional keeps the two
  // cases apart.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(NullAudioDevice, keepsOnlyThePlaysNotTakenYet) {
  NullAudioDevice device;
  int channel = device.openChannel();
  auto clip = clipOf("audioPop", 0.1f);
  const size_t plays = NullAudioDevice::kMaxKept + 10;
  // The index serves as the play time, so each record can be told apart: with ten too many, times
  // 0 to 9 are dropped and 10 is the oldest left.
  for (size_t i = 0; i < plays; ++i) device.play(channel, clip, 1, false, static_cast<double>(i));
  ASSERT_EQ(device.plays().size(), NullAudioDevice::kMaxKept) << "a run that never takes them stays bounded";
  EXPECT_EQ(device.plays().front().at, 10.0) << "the oldest go first";
  std::vector<NullAudioDevice::Play> taken = device.takePlays();
  ASSERT_EQ(taken.size(), NullAudioDevice::kMaxKept);
  EXPECT_EQ(taken.back().at, static_cast<double>(plays - 1));
  EXPECT_EQ(taken.back().clip, "audioPop");
  EXPECT_TRUE(device.plays().empty()) << "taken plays are forgotten";
  device.play(channel, clip, 1, false, 0);
  EXPECT_EQ(device.takePlays().size(), 1u);
}

TEST(SdlAudioDevice, playsOnTheDummyDriver) {
  // Declared before the device, so the variable is put back only after the device is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::vector<std::string> log;
  auto device = openSdlAudioDevice([&](const std::string& l) { log.push_back(l); });
  // The message is built only when the assertion fails, so front() is not called on an empty log.
  ASSERT_TRUE(log.empty()) << log.front();
  // Opening can also fall back to a silent device; the cast proves that the SDL one was returned.
  ASSERT_NE(dynamic_cast<SdlAudioDevice*>(device.get()), nullptr);
  auto clip = clipOf("long", 2.0f, 22050);
  int a = device->openChannel(), b = device->openChannel();
  EXPECT_NE(a, b);
  device->play(a, clip, 0.5f, false, 0);
  device->play(b, clip, 1.0f, true, 0);
  EXPECT_TRUE(device->isPlaying(a, 0));
  EXPECT_TRUE(device->isPlaying(b, 0));
  device->stop(a);
  EXPECT_FALSE(device->isPlaying(a, 0));
  device->closeChannel(b);
  EXPECT_FALSE(device->isPlaying(b, 0));
  EXPECT_EQ(device->openChannel(), b) << "closed channels are reused";
}

TEST(SdlAudioDevice, runsSilentWhenNoDeviceOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  std::vector<std::string> log;
  EngineConfig config;
  config.audioDevice = openSdlAudioDevice([&](const std::string& l) { log.push_back(l); });
  ASSERT_EQ(log.size(), 1u);
  // rfind with start 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(log[0].rfind("audio: ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("silent"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("SDL_AUDIODRIVER"), std::string::npos) << log[0];
  Engine engine = makeEngine(std::move(config));
  auto* s = engine.createObject("o")->addComponent<AudioSource>();
  s->clip = clipOf("c", 0.1f);
  s->sourceName = "audioC";
  s->play();
  // The engine still records plays without an output, so game logic and tests see the same list.
  EXPECT_EQ(engine.audio().takePlayed(), std::vector<std::string>{"audioC"});
}

// The output limiter: what stays under the ceiling passes raised by the make-up gain; a
// louder frame is held at the ceiling on both channels alike, and the gain comes back
// after the peak.
TEST(Limiter, raisesQuietFramesHoldsLoudOnesAtTheCeilingAndRecovers) {
  const int rate = 1000;
  Limiter limiter(rate, 2, 2, 0.8f, 0.01f);
  // Samples are interleaved by channel, giving three frames: (0.1, -0.2), (0.6, 0.3) and (0.1,
  // 0.1). With a gain of 2 only the middle one passes the 0.8 ceiling: 0.6 becomes 1.2, so the
  // whole frame is scaled by 0.8 / 1.2, and 0.3 comes out as 0.4.
  std::vector<float> s = {0.1f, -0.2f, 0.6f, 0.3f, 0.1f, 0.1f};
  limiter.process(s.data(), s.size());
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  EXPECT_FLOAT_EQ(s[1], -0.4f);
  EXPECT_FLOAT_EQ(s[2], 0.8f) << "1.2 is held at the ceiling";
  EXPECT_FLOAT_EQ(s[3], 0.4f) << "the other channel takes the same gain";
  EXPECT_LT(s[4], 0.2f) << "still recovering";
  EXPECT_NEAR(limiter.deepestGain(), 0.8f / 1.2f, 1e-6);

  // Two channels at 1000 frames a second make this one second of sound. The gain carries over from
  // the previous call, so the recovery goes on here.
  std::vector<float> after(2 * rate, 0.1f);
  limiter.process(after.data(), after.size());
  EXPECT_NEAR(after.back(), 0.2f, 1e-6) << "recovered well within a second";

  std::vector<int16_t> pcm = {30000, -30000, 100, 100};
  // Integer samples use the same ceiling as a share of full scale: 0.5 of 32768 is 16384.
  Limiter(rate, 2, 1, 0.5f).process(pcm.data(), pcm.size());
  EXPECT_NEAR(pcm[0], 16384, 1);
  EXPECT_NEAR(pcm[1], -16384, 1);
}
