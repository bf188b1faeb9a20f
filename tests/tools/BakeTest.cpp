// The bake: its file holds what the game's code makes, and the game reads it back as drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/ArtCatalogue.h"
#include "art/anim/LevelAnimations.h"
#include "art/paint/ArtCache.h"
#include "art/paint/BallArt.h"
#include "art/paint/MapArt.h"
#include "art/paint/PanelArt.h"
#include "art/paint/SceneArt.h"
#include "art/paint/TitleArt.h"
#include "art/paint/WinArt.h"
#include "art/sound/SoundBank.h"
#include "tools/bake/Bake.h"

namespace {

namespace fs = std::filesystem;
using bh::Image;
using namespace bh::content;

// Opens a pack with the stamp of the code this test is built from, so a bake with another stamp
// comes back null. The failure is recorded here but does not end the test: callers must check the
// pointer before they use it.
std::unique_ptr<BakedPack> buildsBake(const fs::path& dir = BUBBLEHATCH_TEST_BAKED) {
  std::string error;
  std::unique_ptr<BakedPack> pack = BakedPack::open(dir.string(), bakedCodeStamp(), &error);
  EXPECT_NE(pack, nullptr) << error << " (the build bakes it)";
  return pack;
}

// The sizes are compared first because std::equal takes its length from the first image alone.
// With a smaller second image it would read past the end. There are four values to a pixel, so a 3
// by 2 image compares 24.
bool samePixels(const Image& a, const Image& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels(), a.pixels() + a.width() * a.height() * 4, b.pixels());
}

// The rate counts as well as the samples, since the same samples at another rate sound different.
bool sameClip(const bh::AudioClip& a, const bh::AudioClip& b) {
  return a.name == b.name && a.sampleRate == b.sampleRate && a.samples == b.samples;
}

// A folder path of its own for the running test: the process id and the test's name keep parallel
// runs apart. Make one only inside a test, because current_test_info() is null elsewhere.
struct TempDir {
  fs::path path = fs::temp_directory_path() /
                  ("bubblehatch-bake-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Process ids come round again, so a folder left by an earlier run is removed first. The folder
  // is not created here; a test that writes into it directly must do that.
  TempDir() { fs::remove_all(path); }
  ~TempDir() { fs::remove_all(path); }
};

}  // namespace

// A bake left over from other code fails here, and so does one the code would not make again.
TEST(Bake, theBuildsBakeIsWhatTheCodeMakesNow) {
  std::unique_ptr<BakedPack> pack = buildsBake();
  ASSERT_NE(pack, nullptr);
  bh::bake::BakeList list;
  bh::bake::GameBake fresh;
  std::string error;
  ASSERT_TRUE(bh::bake::readBakeList(BUBBLEHATCH_TEST_BAKE_LIST, &list, &error)) << error;
  ASSERT_TRUE(bh::bake::bakeArt(list, &fresh, &error)) << error;
  // Other tests of this process draw more art than the list asks for.
  BakedContent asBaked{.art = {}, .sounds = fresh.all.sounds};
  for (const std::string& key : pack->artKeys()) {
    auto it = fresh.all.art.find(key);
    ASSERT_NE(it, fresh.all.art.end()) << key << " is baked but no longer drawn";
    asBaked.art.emplace(key, it->second);
  }
  // A pack with hardly any images could still agree with its own hash, so a minimum count is asked
  // for as well.
  EXPECT_GT(asBaked.art.size(), 100u);
  EXPECT_EQ(bakedHash(asBaked), pack->hash());

  // The check above compared new drawings with the hash the pack states. This one hashes what the
  // file really gives back, so a stated hash that does not fit the stored bytes is noticed.
  BakedContent read{.art = {}, .sounds = pack->sounds(&error)};
  // An image that cannot be read goes in as an empty one, so the hashes differ and the test fails
  // instead of using an optional without a value.
  for (const std::string& key : pack->artKeys()) read.art.emplace(key, pack->art(key).value_or(Image()));
  EXPECT_EQ(bakedHash(read), pack->hash()) << "the file holds other bytes than it says";
}

// The page downloads only the start: every clip, and the title's art without the map's.
TEST(Bake, theStartHoldsEverySoundAndTheTitlesArtAsTheWholeBakeHasThem) {
  std::unique_ptr<BakedPack> whole = buildsBake();
  std::unique_ptr<BakedPack> start = buildsBake(fs::path(BUBBLEHATCH_TEST_BAKED) / BakedPack::kStartFolder);
  ASSERT_TRUE(whole && start);
  std::vector<std::string> keys = start->artKeys(), wholeKeys = whole->artKeys();
  // std::includes and the binary searches below need sorted ranges, so this test relies on
  // artKeys() giving its keys in order.
  EXPECT_TRUE(std::includes(wholeKeys.begin(), wholeKeys.end(), keys.begin(), keys.end()));
  EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), "titleLogo880"));
  EXPECT_FALSE(std::binary_search(keys.begin(), keys.end(), "map.segment0"));
  for (const std::string& key : keys) {
    std::optional<Image> image = start->art(key), asWhole = whole->art(key);
    ASSERT_TRUE(image && asWhole) << key;
    EXPECT_TRUE(samePixels(*image, *asWhole)) << key;
  }
  std::string error;
  std::vector<bh::SoundBank::Clip> clips = start->sounds(&error), wholeClips = whole->sounds(&error);
  ASSERT_EQ(clips.size(), wholeClips.size()) << error;
  // Clips are paired by position, so the start must hold them in the same order as the whole bake
  // and not just the same set.
  for (size_t i = 0; i < clips.size(); ++i) EXPECT_TRUE(sameClip(*clips[i], *wholeClips[i])) << clips[i]->name;
}

TEST(Bake, theGameReadsBakedImagesAndSoundsAsTheyAreDrawnAndSynthesised) {
  // Shared, because the cache is given the pack while the test goes on to read the sounds from it.
  std::shared_ptr<BakedPack> pack = buildsBake();
  ASSERT_NE(pack, nullptr);
  // A cache of its own, so the game's keeps drawing for the other tests.
  ArtCache baked;
  baked.useBaked(pack);
  // The number at the end of a key is the size given to the draw call: "colour0@128" is colour 0
  // drawn at 128. The functions draw when the loop calls them, past the baked cache, so the two
  // images come by separate ways.
  const struct {
    std::string key;
    std::function<Image()> draw;
  } cases[] = {{"titleLogo880", [] { return drawTitleLogo(880); }},
               {"colour0@128", [] { return drawColourBall(0, 128); }},
               {"dragon@128", [] { return drawDragonBall(128); }}};
  for (const auto& c : cases) {
    std::optional<Image> image = baked.find(c.key);
    ASSERT_TRUE(image) << c.key << " is not baked";
    EXPECT_TRUE(samePixels(*image, c.draw())) << c.key;
  }
  EXPECT_FALSE(baked.find("no such art"));
  // Baked pixels stay in the bake: once uploaded, a copy kept here would only add memory.
  EXPECT_TRUE(baked.kept().empty());
  // A drawn image does get kept, which shows that kept() was empty above because the images were
  // baked and not because it never fills.
  baked.keep("drawn", drawColourBall(1, 16));
  EXPECT_EQ(baked.kept().size(), 1u);

  std::string error;
  std::vector<bh::SoundBank::Clip> clips = pack->sounds(&error), synthesised = bankClips(bh::soundBank());
  ASSERT_EQ(clips.size(), synthesised.size()) << error;
  for (size_t i = 0; i < clips.size(); ++i) EXPECT_TRUE(sameClip(*clips[i], *synthesised[i])) << synthesised[i]->name;
  EXPECT_TRUE(bh::bankOf(clips));
  // One clip short is enough for the list to be refused as a bank.
  clips.pop_back();
  EXPECT_FALSE(bh::bankOf(clips));
}

// A written request draws what the art's own call keeps under its key, and a key names
// the request back.
TEST(Bake, aRequestDrawsWhatTheArtKeepsUnderItsKey) {
  // A request has spaces between its parts and a key runs them together: "panelPill 260 208 1 p"
  // becomes "panelPill260x2081p", where the last digit of 2081 is the colour and not part of the
  // height. The sign of -0.0 is kept in the titleSky key, so it must survive both ways.
  const struct {
    std::string request, key;
    std::function<Image()> draw;
  } cases[] = {
      {"colour 3 -plain 48", "colour3-plain@48", [] { return drawColourBall(3, 48, {.symbols = false}); }},
      {"panelPill 260 208 1 p", "panelPill260x2081p", [] { return drawPillButton(ButtonColour::Orange, 260, 208, true); }},
      {"panelRound 116 1 4 - o", "panelRound116x1161c4o",
       [] { return drawRoundButton(PanelIcon::Settings, ButtonColour::Purple, 116, false, true); }},
      {"titleSky 370.000000 440.000000 -0.000000 12.500000 0.000000",
       "titleSky370.000000x440.000000w-0.000000t12.500000b0.000000",
       [] { return drawTitleSky(370, 440, {.sides = -0.0f, .top = 12.5f, .bottom = 0}); }},
      {"map.side 2 r", "map.side2r", [] { return drawMapSide(2, true); }},
      {"chestOpen Bomb", "chestOpenchestBomb", [] { return drawOpenChest(ChestReward::Bomb); }},
      {"anim.canvas 2", "anim.canvas2", [] { return drawComplimentCanvas(2); }},
      {"hud", "hud", [] { return drawHudBand(); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(artRequestFor(c.key), c.request);
    std::string error;
    EXPECT_EQ(drawArtRequest(c.request, &error), c.key) << error;
    // Drawing a request leaves the image in the game's own cache, which the tests of this process
    // share. It is read from there and compared with a direct call of the art's function.
    std::optional<Image> kept = ArtCache::game().find(c.key);
    ASSERT_TRUE(kept) << c.key;
    EXPECT_TRUE(samePixels(*kept, c.draw())) << c.key;
  }
  EXPECT_EQ(artRequestFor("panelRound116x1171c4"), std::nullopt) << "a round button is as wide as it is high";
  EXPECT_EQ(artRequestFor("no such art"), std::nullopt);
}

// A request the art cannot draw as asked is refused with its reason.
TEST(Bake, aRequestOutsideTheArtIsRefusedWithItsReason) {
  // A lone dash holds the place of an option left out, so "colour 0 128" is one part short.
  // "titleSky 370 440 0 0 0" asks for a size that is drawn in the test above, but without the six
  // decimals a key is written with.
  const struct {
    std::string request, why;
  } cases[] = {
      {"", "no such family"},
      {"sky 370", "no such family"},
      {"colour 0 128", "3 parts wanted"},
      {"aimDot 8", "does not fit"},
      {"colour 0 - 0", "does not fit"},
      {"colour 0 - 99999", "does not fit"},
      {"playButton 720 pressed", "does not fit"},
      {"titleSky 370 440 0 0 0", "does not fit"},
      {"map.side 0 x", "does not fit"},
      // No reach is the plain background, kept under the plain key.
      {"bgReach 0 0.000000 0.000000", "kept under another key"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(drawArtRequest(c.request, &error), std::nullopt) << c.request;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.request << ": " << error;
  }
}

TEST(Bake, theListReadsBackAsWrittenAndSaysWhereItIsWrong) {
  TempDir dir;
  fs::create_directories(dir.path);
  const bh::bake::BakeList list{.start = {"titleLogo 880", "colour 0 - 128"}, .rest = {"map.segment 0"}};
  fs::path path = dir.path / "list.txt";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read back.
  std::ofstream(path) << bh::bake::bakeListText(list);
  bh::bake::BakeList read;
  std::string error;
  ASSERT_TRUE(bh::bake::readBakeList(path.string(), &read, &error)) << error;
  EXPECT_EQ(read.start, list.start);
  EXPECT_EQ(read.rest, list.rest);

  std::ofstream(path) << "# a comment\ntitleLogo 880\n";
  EXPECT_FALSE(bh::bake::readBakeList(path.string(), &read, &error));
  EXPECT_NE(error.find(path.string() + ":2"), std::string::npos) << error;
  EXPECT_FALSE(bh::bake::readBakeList((dir.path / "none.txt").string(), &read, &error));
  EXPECT_NE(error.find("none.txt"), std::string::npos) << error;

  bh::bake::GameBake bake;
  // This list is built in memory, so there is no file or line to name. The error quotes the
  // request that lacks its size.
  EXPECT_FALSE(bh::bake::bakeArt({.start = {"titleLogo 880"}, .rest = {"titleLogo"}}, &bake, &error));
  EXPECT_NE(error.find("\"titleLogo\""), std::string::npos) << error;
}

TEST(Bake, aPackReadsBackWhatWasWrittenAndRefusesOtherCodeOrADamagedFile) {
  TempDir dir;
  // Width and height differ, and so do the three colour channels, so swapping either on the way
  // through the file would show.
  Image ball(3, 2);
  ball.clear(bh::hexColor(0x3366ff));
  auto clip = std::make_shared<bh::AudioClip>();
  clip->name = "a clip";
  clip->sampleRate = 22050;
  // Steps that wrap past either end of a sample.
  clip->samples = {1, -2, 32767, -32768, 32767, 0, -32767};
  BakedContent content{.art = {{"ball key", ball}, {"empty", Image()}}, .sounds = {clip}};
  std::string error;
  // The folder does not exist yet, as TempDir only clears its path, so write has to make it.
  ASSERT_TRUE(BakedPack::write(dir.path.string(), "stamp1", content, &error)) << error;

  std::unique_ptr<BakedPack> pack = BakedPack::open(dir.path.string(), "stamp1", &error);
  ASSERT_NE(pack, nullptr) << error;
  EXPECT_EQ(pack->hash(), bakedHash(content));
  EXPECT_EQ(pack->artKeys(), (std::vector<std::string>{"ball key", "empty"}));
  ASSERT_TRUE(pack->art("ball key"));
  EXPECT_TRUE(samePixels(*pack->art("ball key"), ball));
  // An image without pixels is still an entry: art() gives an empty Image for it, not a missing
  // value.
  EXPECT_TRUE(pack->art("empty")->empty());
  std::vector<bh::SoundBank::Clip> clips = pack->sounds(&error);
  ASSERT_EQ(clips.size(), 1u);
  // From 32767 to -32768 the step is -65535, which wraps to 1 in 16 bits. Reading has to wrap in
  // the same way to get the sample back.
  EXPECT_TRUE(sameClip(*clips[0], *clip));

  // The erased image has no pixels, so the hash can change only if keys and entries count in it.
  content.art.erase("empty");
  EXPECT_NE(bakedHash(content), pack->hash());
  EXPECT_EQ(BakedPack::open(dir.path.string(), "stamp2", &error), nullptr);
  EXPECT_NE(error.find("baked from other art and sound code"), std::string::npos) << error;

  fs::path file = dir.path / BakedPack::kFileName;
  // One missing byte at the end must be noticed on opening, before an image or sound is asked for.
  fs::resize_file(file, fs::file_size(file) - 1);
  EXPECT_EQ(BakedPack::open(dir.path.string(), "stamp1", &error), nullptr);
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;

  // Opening the stream empties the old file, so nothing of the real pack is left behind the text.
  std::ofstream(file) << "a file of some other kind\n";
  EXPECT_EQ(BakedPack::open(dir.path.string(), "stamp1", &error), nullptr);
  EXPECT_NE(error.find("not a bake"), std::string::npos) << error;
}

TEST(Bake, withoutABakeTheGameSaysSoOnce) {
  TempDir dir;
  std::vector<std::string> lines;
  // The folder was never created, so the pack file cannot be there. The callback gathers the lines
  // so that their number can be checked as well as their words.
  EXPECT_FALSE(useBakedAssets(dir.path.string(), [&](const std::string& l) { lines.push_back(l); }));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find((dir.path / BakedPack::kFileName).string() + " is missing"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("drawn"), std::string::npos) << lines[0];
}
