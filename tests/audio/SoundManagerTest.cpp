/*
 * Runs the sound manager inside a real engine that has a NullAudioDevice, and compares the names
 * of the started sources with what each call should start. The fixture loads scene 0, looks the
 * manager up as a service and gives the tests two tools: one takes the log of starts, the other
 * moves engine time on. A test calls the manager, steps frames where a delay or limit matters,
 * then reads the log, so entries left from an earlier step have to be taken out before the next
 * check. The sound bank test at the end needs no engine and measures the samples themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "art/sound/SoundBank.h"
#include "audio/SoundManager.h"
#include "content/SoundContent.h"
#include "platform/app/EngineFactory.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

using namespace bh;

namespace {

using Op = void (SoundManager::*)();

struct SoundFixture : ::testing::Test {
  // Declared before engine because members are initialised in order and the lambda below reads
  // this pointer. The config's audioDevice owns the object after reset; the raw pointer is kept so
  // that tests can ask the device for its plays.
  NullAudioDevice* device = new NullAudioDevice;
  Engine engine = makeEngine([this] {
    EngineConfig c;
    c.audioDevice.reset(device);
    return c;
  }());
  SoundManager* manager = nullptr;

  // Both scenes build a sound manager, so loading scene 1 shows what a second build does. The
  // "map" object exists in scene 1 alone and tells a test that the change of scene has happened.
  SoundFixture() {
    engine.registerScene(0, [](Engine& e) { buildSoundManager(e); });
    engine.registerScene(1, [](Engine& e) {
      buildSoundManager(e);
      e.createObject("map");
    });
    engine.loadSceneNow(0);
    manager = maybeService<SoundManager>();
  }
  // Taking the log also empties it: each call returns the starts since the call before, in order.
  std::vector<std::string> played() { return engine.audio().takePlayed(); }
  // One step is a sixtieth of a second, so frames(30) is half a second and frames(12) a fifth.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
};

struct Effect {
  // A pointer to a method without arguments; playSoundCompliment takes a type, so it can't go in
  // the table and is tested beside it.
  Op op;
  const char* source;
};

const Effect kEffects[] = {
    {&SoundManager::playFireSound, "audioFire"},
    {&SoundManager::playSpecialFire, "audioSpecialFire"},
    {&SoundManager::playStopBallSound, "audioStopBall"},
    {&SoundManager::playHitBorderSound, "audioHitBorder"},
    {&SoundManager::playSwapSound, "audioSwapItem"},
    {&SoundManager::playBallBrokenSound, "audioBallBroken"},
    {&SoundManager::playBombSound, "audioBoom"},
    {&SoundManager::playLightningSound, "audioLightning"},
    {&SoundManager::playBoingSound, "audioBoing"},
    {&SoundManager::playFreeDragonSound, "audioFreeBabyDragon"},
    {&SoundManager::playGotDragonSound, "audioGotDragon"},
    {&SoundManager::playDragonWing, "audioDragonWing"},
    {&SoundManager::playStarSound, "audioStar"},
    {&SoundManager::playWarningSound, "audioWarning"},
    {&SoundManager::playGameOver, "audioGameOver"},
    {&SoundManager::playWinSound, "audioWin"},
    {&SoundManager::playClapHand, "audioClapHand"},
    {&SoundManager::playFireWork, "audioFireWork"},
    {&SoundManager::playBuyItemSound, "audioBuyItem"},
    {&SoundManager::playClickSound, "audioClick"},
    {&SoundManager::playClickAndHidePanel, "audioClick"},
    {&SoundManager::playFog, "audioClearFog"},
    {&SoundManager::playRotateSound, "audioRotate"},
};

}  // namespace

TEST_F(SoundFixture, createsItsSourcesInOrderWithTheirVolumes) {
  ASSERT_NE(manager, nullptr);
  struct Row {
    const char* name;
    float volume;
  };
  const Row table[] = {{"audioRotate", 1},      {"audioFire", 1},          {"audioStopBall", 1},
                       {"audioBallBroken", 1},  {"audioSwapItem", 1},      {"audioHitBorder", 1},
                       {"audioBoing", 1},       {"audioStar", 1},          {"audioFireWork", 1},
                       {"audioClapHand", 1},    {"audioLightning", 0.7f},  {"audioBackground", 0.4f},
                       {"audioBoom", 1},        {"audioClick", 1},         {"audioGotDragon", 1},
                       {"audioDragonWing", 0.5f}, {"audioFreeBabyDragon", 1}, {"audioWarning", 1},
                       {"audioMap", 1},         {"audioClearFog", 0.7f},   {"audioGreat", 0.5f},
                       {"audioPerfect", 0.5f},  {"audioNice", 0.5f},       {"audioGameOver", 1},
                       {"audioSpecialFire", 1}, {"audioWin", 1},           {"audioBuyItem", 1}};
  std::vector<AudioSource*> sources = manager->gameObject()->getComponentsInChildren<AudioSource>();
  // Fatal on purpose: the loop below uses one index for both lists.
  ASSERT_EQ(sources.size(), std::size(table));
  std::set<const AudioClip*> clips;
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(sources[i]->sourceName, table[i].name);
    EXPECT_FLOAT_EQ(sources[i]->volume, table[i].volume) << table[i].name;
    EXPECT_FALSE(sources[i]->loop) << table[i].name;
    ASSERT_TRUE(sources[i]->clip) << table[i].name;
    clips.insert(sources[i]->clip.get());
  }
  EXPECT_EQ(clips.size(), sources.size()) << "every source has a clip of its own";
  // Ties two of the manager's fields to rows of the table: index 0 is audioRotate and index 11 is
  // audioBackground, the row with volume 0.4.
  EXPECT_EQ(manager->audioRotate, sources[0]);
  EXPECT_EQ(manager->audioBackground, sources[11]);
  EXPECT_TRUE(manager->isEffectSoundEnable);
  EXPECT_TRUE(manager->isBackGroundSoundEnable);
}

TEST_F(SoundFixture, eachEffectPlaysItsSource) {
  for (const Effect& e : kEffects) {
    frames(30);  // past every rate limit and the hide sound
    // Throws away what the wait produced. After playClickAndHidePanel the delayed audioSwapItem
    // starts during the next 30 frames and would otherwise be counted for the following effect.
    played();
    std::invoke(e.op, manager);
    EXPECT_EQ(played(), std::vector<std::string>{e.source});
  }
  const std::pair<COMPLIMENT_TYPE, std::vector<std::string>> compliments[] = {
      {COMPLIMENT_GREAT, {"audioGreat"}},
      {COMPLIMENT_NICE, {"audioNice"}},
      {COMPLIMENT_PERFECT, {"audioPerfect"}},
      {static_cast<COMPLIMENT_TYPE>(3), {}}};
  // The types play one source each, while the cast value 3 matches none of them and must start
  // nothing.
  for (auto& [type, expected] : compliments) {
    manager->playSoundCompliment(type);
    EXPECT_EQ(played(), expected) << "compliment " << type;
  }
}

TEST_F(SoundFixture, effectsSwitchedOffPlayNothingAndSetNothing) {
  manager->isEffectSoundEnable = false;
  for (const Effect& e : kEffects) std::invoke(e.op, manager);
  manager->playSoundCompliment(COMPLIMENT_PERFECT);
  // The table includes playClickAndHidePanel, so the wait is long enough for its delayed swap
  // sound to show up if one had been scheduled.
  frames(30);
  EXPECT_TRUE(played().empty()) << "nor is a hide sound left to come";
  manager->playBgSound();
  EXPECT_EQ(played(), std::vector<std::string>{"audioBackground"}) << "music has its own switch";

  manager->isEffectSoundEnable = true;
  // These four are the rate-limited sounds. Half a second has passed since the muted calls, so a
  // flag that was set then and never cleared would keep its sound out of this list.
  manager->playBallBrokenSound();
  manager->playBoingSound();
  manager->playFreeDragonSound();
  manager->playGotDragonSound();
  EXPECT_EQ(played(), (std::vector<std::string>{"audioBallBroken", "audioBoing",
                                                "audioFreeBabyDragon", "audioGotDragon"}))
      << "no rate-limit flag was set while effects were off";
}

TEST_F(SoundFixture, musicSwitchGatesOnlyTheStartOfMusic) {
  manager->playBgSound();
  manager->playMapBg();
  EXPECT_EQ(played(), (std::vector<std::string>{"audioBackground", "audioMap"}));
  // 1500 frames are 25 seconds, more than the 20 the sound bank test allows a music clip, so a
  // source that is still playing must have started over.
  frames(60 * 25);
  EXPECT_TRUE(manager->audioBackground->isPlaying()) << "music loops";
  EXPECT_TRUE(manager->audioBackground->loop);

  manager->isBackGroundSoundEnable = false;
  // The switch is already off here, so the stops are seen to work without it.
  manager->stopBgSound();
  manager->stopMapBg();
  EXPECT_FALSE(manager->audioBackground->isPlaying()) << "stops ignore the switch";
  manager->playBgSound();
  manager->playMapBg();
  manager->playClickSound();
  EXPECT_EQ(played(), std::vector<std::string>{"audioClick"});
  EXPECT_FALSE(manager->audioBackground->isPlaying());
}

TEST_F(SoundFixture, frequentSoundsAreRateLimited) {
  struct Limit {
    Op op;
    const char* source;
    float seconds;
  };
  const Limit limits[] = {{&SoundManager::playBallBrokenSound, "audioBallBroken", 0.05f},
                          {&SoundManager::playBoingSound, "audioBoing", 0.1f},
                          {&SoundManager::playFreeDragonSound, "audioFreeBabyDragon", 0.3f},
                          {&SoundManager::playGotDragonSound, "audioGotDragon", 0.1f}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.source);
    // A limit of 0.05 s is 3 frames, which gives 2 here; 0.1 s gives 5 and 0.3 s gives 17. The
    // second call thus comes one frame before the limit ends.
    int inside = static_cast<int>(l.seconds * 60) - 1;
    std::invoke(l.op, manager);
    frames(inside);
    std::invoke(l.op, manager);
    EXPECT_EQ(played(), std::vector<std::string>{l.source}) << "a second start within the limit";
    // Two more frames end one frame past the limit, for 0.05 s at frame 4. The refused call at
    // frame 2 must not have restarted the limit, or this third call would be refused as well.
    frames(2);
    std::invoke(l.op, manager);
    EXPECT_EQ(played(), std::vector<std::string>{l.source}) << "a start after the limit";
  }
  // The limit is per sound: a pop does not hold back a boing.
  frames(30);
  manager->playBallBrokenSound();
  manager->playBoingSound();
  EXPECT_EQ(played(), (std::vector<std::string>{"audioBallBroken", "audioBoing"}));
}

TEST_F(SoundFixture, rotationPlaysAtItsVolumeAfterAFade) {
  manager->playRotateSound();
  manager->audioRotate->volume = 0;  // what the board's fade leaves behind
  manager->stopPlayRotate();
  EXPECT_FALSE(manager->audioRotate->isPlaying());
  manager->playRotateSound();
  // The source is created with volume 1 and the fade left 0, so 0.6 can only have been set by the
  // second start.
  EXPECT_FLOAT_EQ(manager->audioRotate->volume, 0.6f);
  // The device keeps the volume and loop flag of a start, which shows that both were set before
  // the source was played and not after.
  EXPECT_FLOAT_EQ(device->plays().back().volume, 0.6f);
  EXPECT_TRUE(device->plays().back().loop);
  frames(120);
  EXPECT_TRUE(manager->audioRotate->isPlaying());
}

TEST_F(SoundFixture, hideSoundSwapsAfterAFifthOfASecondEvenAcrossScenes) {
  manager->playClickAndHidePanel();
  EXPECT_EQ(played(), std::vector<std::string>{"audioClick"});
  // The delay is 12 frames. These 5 and the 6 after the scene change make 11, still silent; the 2
  // after that reach 13, and the swap sound has started.
  frames(5);
  engine.loadScene(1);
  frames(6);
  ASSERT_NE(engine.find("map"), nullptr);
  EXPECT_TRUE(played().empty());
  frames(2);
  EXPECT_EQ(played(), std::vector<std::string>{"audioSwapItem"});

  manager->playClickAndHidePanel();
  // Switched off between the click and the delayed sound: the click is already in the log, and 15
  // frames are enough for the swap to come due.
  manager->isEffectSoundEnable = false;
  frames(15);
  EXPECT_EQ(played(), std::vector<std::string>{"audioClick"}) << "the swap checks the switch again";
}

TEST_F(SoundFixture, aLaterSceneKeepsTheFirstManagerAndItsSwitches) {
  // Both switches start as true, so a manager that was replaced or reset by the new scene would
  // show up as true again below.
  manager->isEffectSoundEnable = false;
  manager->isBackGroundSoundEnable = false;
  engine.loadScene(1);
  frames(2);
  ASSERT_NE(engine.find("map"), nullptr);
  EXPECT_EQ(maybeService<SoundManager>(), manager);
  EXPECT_EQ(engine.findObjectsOfType<SoundManager>().size(), 1u);
  // 27 is the number of rows in the table of sources above.
  EXPECT_EQ(engine.findObjectsOfType<AudioSource>().size(), 27u) << "the copy made no sources";
  EXPECT_FALSE(manager->isEffectSoundEnable);
  EXPECT_FALSE(manager->isBackGroundSoundEnable);
}

TEST(SoundBank, clipsAreCleanDistinctAndMadeOnce) {
  const SoundBank& bank = soundBank();
  EXPECT_EQ(&bank, &soundBank());
  RecordProperty("synthesisSeconds", std::to_string(bank.synthesisSeconds));
  const SoundBank::Clip all[] = {
      bank.rotateMap, bank.fire,        bank.stopBall,    bank.ballBroken, bank.swapItem,
      bank.hitBorder, bank.boing,       bank.star,        bank.fireWork,   bank.clapHand,
      bank.lightning, bank.background,  bank.bombExplode, bank.click,      bank.gotDragon,
      bank.dragonWing, bank.freeBabyDragon, bank.warning, bank.map,        bank.clearFog,
      bank.great,     bank.perfect,     bank.nice,        bank.gameOver,   bank.specialFire,
      bank.win,       bank.buyItem};
  // These three clips are allowed larger first and last samples, up to 0.02 of full scale, or
  // about 655 of 32768. The others must begin and end within 32.
  const std::set<const AudioClip*> loops{bank.rotateMap.get(), bank.background.get(), bank.map.get()};
  std::set<std::string> names;
  std::set<std::vector<int16_t>> contents;
  for (const auto& clip : all) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name);
    // The mean below divides by the number of samples, and front and back need at least one.
    ASSERT_FALSE(clip->samples.empty());
    double peak = 0, sum = 0;
    for (int16_t s : clip->samples) {
      // Dividing by 32768 maps a sample to the range from -1 to 1, so the limit of 0.9 keeps
      // samples under about 29491.
      peak = std::max(peak, std::fabs(s / 32768.0));
      sum += (s / 32768.0) * (s / 32768.0);
    }
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size()));
    EXPECT_LT(peak, 0.9) << "headroom below full scale";
    EXPECT_GT(rms, 0.02) << "audible";
    double first = std::abs(clip->samples.front()) / 32768.0;
    double last = std::abs(clip->samples.back()) / 32768.0;
    bool isLoop = loops.count(clip.get()) > 0;
    EXPECT_LT(first, isLoop ? 0.02 : 0.001) << "starts near silence";
    EXPECT_LT(last, isLoop ? 0.02 : 0.001) << "ends near silence";
    if (clip == bank.background || clip == bank.map) {
      EXPECT_GE(clip->lengthSeconds(), 8.0f);
      EXPECT_LE(clip->lengthSeconds(), 20.0f);
    }
    names.insert(clip->name);
    // Whole sample vectors are compared, so two clips with different names but the same sound make
    // this set smaller than the list.
    contents.insert(clip->samples);
  }
  EXPECT_EQ(names.size(), std::size(all));
  EXPECT_EQ(contents.size(), std::size(all));
}
