/*
 * Checks how ad settings text becomes a settings value, and what the game does when that text is
 * absent or broken. The plain tests call the parser directly and compare fields or the start of
 * the error message. The fixture tests start an engine over a temporary asset folder, build the ad
 * managers and read the outcome from the engine's log and the objects on screen. The last test
 * loads the settings file from the game's own assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobManager.h"
#include "ads/SecondAdsManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Services.h"
#include "tests/ads/AdsFixture.h"

using namespace bh;
using bh::test::AdsFixture;
using bh::test::kTestAdSettings;

TEST(AdSettings, readsEveryKeyWithCommentsBlankLinesAndSpaces) {
  std::string error;
  // The text mixes a CRLF ending, leading spaces and a final line without a newline, so trimming
  // and end of input are covered too.
  auto s = parseAdSettings(
      "# ids\n\n  interstitial_unit=  ca-i \r\nbanner_unit = b\nrewarded_unit = r\n"
      "publisher_account = acc\nsecond_game_id = 42\nfill_delay_seconds = 0.25\n"
      "no_fill = 1",
      &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->interstitialUnitId, "ca-i");
  EXPECT_EQ(s->bannerUnitId, "b");
  EXPECT_EQ(s->rewardedUnitId, "r");
  EXPECT_EQ(s->publisherAccount, "acc");
  EXPECT_EQ(s->secondGameId, "42");
  EXPECT_FLOAT_EQ(s->network.fillDelaySeconds, 0.25f);
  EXPECT_TRUE(s->network.noFill);

  // The fixture's settings have no no_fill line, so this reads its default.
  auto defaults = parseAdSettings(kTestAdSettings, &error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_FALSE(defaults->network.noFill);
}

TEST(AdSettings, refusesMalformedTextNamingTheProblem) {
  const std::string ids =
      "interstitial_unit = i\nbanner_unit = b\nrewarded_unit = r\npublisher_account = a\n";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {ids, "second_game_id is missing"},
      {ids + "second_game_id =\n", "line 5: second_game_id is empty"},
      {ids + "second_game_id g\n", "line 5: expected key = value"},
      {ids + "second_game_id = g\nbanner_unit = c\n", "line 6: \"banner_unit\" is set twice"},
      {ids + "second_game_id = g\ncolour = red\n", "line 6: unknown key \"colour\""},
      {ids + "second_game_id = g\nfill_delay_seconds = soon\n",
       "line 6: fill_delay_seconds must be"},
      {ids + "second_game_id = g\nfill_delay_seconds = -1\n", "line 6: fill_delay_seconds must be"},
      {ids + "second_game_id = g\nfill_delay_seconds = nan\n",
       "line 6: fill_delay_seconds must be"},
      {ids + "second_game_id = g\nno_fill = yes\n", "line 6: no_fill must be 0 or 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseAdSettings(c.text, &error)) << c.text;
    // rfind with position 0 can match only at the start, so each case pins the beginning of the
    // message and leaves the rest free.
    EXPECT_EQ(error.rfind(c.problem, 0), 0u) << "got: " << error;
  }
}

TEST_F(AdsFixture, missingSettingsFileLeavesAdsOffWithOneLogLine) {
  startEngine(nullptr);
  engine->registerScene(0, [](Engine& e) { content::buildAdManagers(e); });
  // The second scene builds the managers again, which must not log the missing file a second time.
  engine->registerScene(1, [](Engine& e) { content::buildAdManagers(e); });
  engine->loadSceneNow(0);
  frames();
  engine->loadScene(1);
  frames(2);
  EXPECT_EQ(logLinesStartingWith("ads:"), 1);
  EXPECT_EQ(logLinesStartingWith("ads: no settings file at "), 1);

  AdmobManager& primary = *service<AdmobManager>();
  SecondAdsManager& second = *service<SecondAdsManager>();
  primary.showBanner();
  primary.showADS();
  primary.reloadRewardAds();
  primary.showRewardAds();
  second.LoadBanner();
  second.ShowFullAd();
  second.ShowBanner();
  // Gives a wrongly started load time to fill and put something on screen.
  seconds(3);
  EXPECT_FALSE(primary.interstitialADS);
  EXPECT_FALSE(cardShown());
  EXPECT_FALSE(bannerShown());
  EXPECT_EQ(logLinesStartingWith("ads:"), 1);
}

TEST_F(AdsFixture, malformedSettingsFileLeavesAdsOffWithItsProblemLogged) {
  // Only the first id is given, so the error names banner_unit, the next one missing.
  startWithManagers("interstitial_unit = i\n");
  frames();
  seconds(2);
  EXPECT_EQ(logLinesStartingWith("ads: " + (assets / "ads.cfg").string() +
                                 ": banner_unit is missing; ads are off"),
            1);
  // No network is attached, so the showADS call below runs with a null sdk.
  EXPECT_FALSE(service<AdmobManager>()->sdk);
  service<AdmobManager>()->showADS();
  EXPECT_FALSE(cardShown());
}

TEST(AdSettings, theShippedFileHoldsOnlyPlaceholders) {
  Engine engine = makeEngine();
  auto s = loadAdSettings(engine, std::string(BUBBLEHATCH_GAME_ASSETS) + "/" + kAdSettingsFile);
  ASSERT_TRUE(s);
  for (const std::string* id : {&s->interstitialUnitId, &s->bannerUnitId, &s->rewardedUnitId,
                                &s->publisherAccount, &s->secondGameId})
    EXPECT_EQ(id->rfind("test-", 0), 0u) << *id;
  EXPECT_FALSE(s->network.noFill);
}
