/*
 * Plays level 70 to a win with one fixed shot in the simulator and checks how ads fit around it. A
 * scratch asset folder holds the level and an ad configuration whose fill delay each test picks,
 * so an ad is either ready before the win or still loading. The scripts dump the state as JSON,
 * and the checks read those dumps in script order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"

namespace fs = std::filesystem;
using testjson::Value;

namespace {

// Test levels with the game's placeholder ad settings beside them; fill after delay s.
std::string assetsWithAds(const testscratch::ScratchFolder& scratch, float fillDelay) {
  const fs::path& root = scratch.path();
  fs::create_directories(root / "Levels");
  fs::copy_file(fs::path(testsim::testAssets()) / "Levels" / "70.txt", root / "Levels" / "70.txt",
                fs::copy_options::overwrite_existing);
  std::ifstream in(fs::path(testsim::gameAssets()) / "ads.cfg");
  std::ofstream out(root / "ads.cfg");
  // Only lines that begin with the key are replaced, the rest are copied as they are; 0.5 is
  // written as 0.500000. A configuration without that line would keep its own delay.
  for (std::string line; std::getline(in, line);)
    out << (line.rfind("fill_delay_seconds", 0) == 0 ? "fill_delay_seconds = " + std::to_string(fillDelay) : line)
        << '\n';
  // The path points into the caller's scratch folder, which has to outlive the run.
  return root.string();
}

}  // namespace

TEST(AdsInLevel, bannerAtLevelStartAndAnInterstitialWhenTheWinPanelOpens) {
  testscratch::ScratchFolder scratch{"bh-ads-level"};
  // The 2 second wait outlasts the 0.5 second fill, so the first dump already finds the
  // interstitial loaded.
  auto r = testsim::run("level 70\nuntil ready\nwait 2\ndump\nshoot -3.43 8.24\nuntil idle\nwait 4\ndump\n",
                        assetsWithAds(scratch, 0.5f));
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_TRUE(r.dumps[0]["ads"]["bannerShowing"].b);
  EXPECT_TRUE(r.dumps[0]["ads"]["interstitialLoaded"].b);
  EXPECT_EQ(r.last()["currentGameState"].i(), bh::GAME_WIN);
  EXPECT_EQ(r.last()["ads"]["interstitialShows"].i(), 1);
}

TEST(AdsInLevel, anAdStillLoadingNeverDelaysTheWin) {
  testscratch::ScratchFolder scratch{"bh-ads-level"};
  auto quick = testsim::run("level 70\nuntil ready\nshoot -3.43 8.24\nuntil idle\nwait 4\ndump\n",
                            assetsWithAds(scratch, 30.0f));
  auto plain = testsim::run("level 70\nuntil ready\nshoot -3.43 8.24\nuntil idle\nwait 4\ndump\n");
  ASSERT_TRUE(quick.ok && plain.ok) << quick.errors << plain.errors;
  EXPECT_EQ(quick.last()["ads"]["interstitialShows"].i(), 0);
  EXPECT_EQ(quick.last()["currentGameState"].i(), bh::GAME_WIN);
  // Both runs follow the same script, so an equal frame count shows that the pending ad added no
  // waiting.
  EXPECT_EQ(quick.last()["frame"].i(), plain.last()["frame"].i());
  EXPECT_EQ(quick.last()["score"].i(), plain.last()["score"].i());
}

// The card over the win panel takes every press: one on the panel's Next button behind it
// does nothing until the card is closed.
TEST(AdsInLevel, theInterstitialCardTakesThePressesMeantForThePanelBehindIt) {
  testscratch::ScratchFolder scratch{"bh-ads-level"};
  // The win panel's next button, 150 reference pixels below the middle of the view.
  const std::string pressNext = "press -0.245 -3.19\nrelease\nframes 2\ndump\n";
  // The same press is made twice, first with the card up and then after closing it, so only the
  // card can explain the different results.
  auto r = testsim::run("level 70\nuntil ready\nshoot -3.43 8.24\nuntil idle\nwait 4\n" + pressNext +
                            "tap AdClose\nframes 1\n" + pressNext,
                        assetsWithAds(scratch, 0.5f));
  ASSERT_TRUE(r.ok) << r.errors;
  // Without a card on show the first press would prove nothing, so the test stops here.
  ASSERT_EQ(r.dumps[0]["ads"]["interstitialShows"].i(), 1);
  EXPECT_EQ(r.dumps[0]["level"].i(), 70);
  EXPECT_EQ(r.dumps[0]["currentGameState"].i(), bh::GAME_WIN) << "the win panel stays behind the card";
  // Once the level is left the dump may have no game state at all, so a missing key passes and is
  // tested before the value is read.
  const testjson::Value& after = r.last();
  EXPECT_TRUE(!after.has("currentGameState") || after["currentGameState"].i() != bh::GAME_WIN)
      << "with the card closed the panel takes the press and leaves the level";
}
