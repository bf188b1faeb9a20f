/*
 * Drives the ad managers through a real engine with stepped frames and checks what ends up on
 * screen. Most tests build the managers, run one frame so that the first ads are requested, then
 * let game time pass the 1.5 s fill delay of the fixture's settings before showing, touching or
 * closing an ad. Results are read from the manager's ad objects, from scene objects such as AdCard
 * and AdBanner, from the engine's log and from the links the recording application kept. The last
 * test goes through the simulator's script commands instead.
 */
#include "ads/AdmobManager.h"
#include "ads/SecondAdsManager.h"
#include "content/StoreLinks.h"
#include "helpers/SimRun.h"
#include "platform/app/RecordingApplication.h"
#include "platform/core/Services.h"
#include "tests/ads/AdsFixture.h"

using namespace bh;
using bh::test::AdsFixture;

namespace {

// Both accessors dereference without a check, so they may be called only once a test has built the
// managers.
struct AdmobManagerTest : AdsFixture {
  AdmobManager& ads() { return *service<AdmobManager>(); }
  PrimaryAdSdk& sdk() { return *ads().sdk; }
  // First frame, then long enough for every load of it to fill.
  void startAndFill() {
    // The order matters: the managers request their ads in the first frame, so the fill delay of
    // 1.5 s starts there and the 2 s that follow outlast it.
    startWithManagers();
    frames();
    seconds(2);
  }
};

}  // namespace

TEST_F(AdmobManagerTest, firstFrameInitialisesAndRequestsInterstitialAndBottomBanner) {
  startWithManagers();
  ASSERT_TRUE(maybeService<AdmobManager>());
  EXPECT_TRUE(ads().gameObject()->keptAcrossScenes());
  EXPECT_FALSE(ads().interstitialADS) << "nothing is asked for before the first frame";

  frames();
  ASSERT_TRUE(ads().interstitialADS);
  ASSERT_TRUE(ads().bannerView);
  EXPECT_EQ(ads().interstitialADS->adUnitId(), "unit-interstitial");
  EXPECT_EQ(ads().bannerView->adUnitId(), "unit-banner");
  EXPECT_EQ(ads().bannerView->size(), AdSize::Banner);
  EXPECT_EQ(ads().bannerView->position(), AdPosition::Bottom);
  EXPECT_FALSE(ads().rewardedAd) << "only a closed rewarded ad asks for the next";
  EXPECT_FALSE(ads().interstitialADS->isLoaded());

  frames();
  EXPECT_TRUE(sdk().initialized());
  seconds(1.5f);
  EXPECT_TRUE(ads().interstitialADS->isLoaded());
  EXPECT_TRUE(bannerShown()) << "a banner nobody hid appears once loaded";
}

TEST_F(AdmobManagerTest, winBeforeTheFirstInterstitialHasLoadedShowsNothingAndNeverWaits) {
  startWithManagers();
  frames();
  // Half a second is well short of the 1.5 s fill, so this call meets an ad that is still loading.
  // The 3 s below carry the clock past the fill, where a remembered request would have put up the
  // card.
  seconds(0.5f);
  ads().showADS();
  EXPECT_FALSE(cardShown());
  seconds(3);
  EXPECT_FALSE(cardShown()) << "a skipped ad is not shown later";
  EXPECT_TRUE(ads().interstitialADS->isLoaded()) << "it is still there for the next call";
}

TEST_F(AdmobManagerTest, closingTheInterstitialRequestsTheNextWhichTheNextCallShows) {
  startAndFill();
  ads().showADS();
  ASSERT_TRUE(cardShown());
  ads().showADS();
  EXPECT_EQ(objectsNamed("AdCard"), 1) << "a shown ad is used up";
  frames();

  // The card covers the whole screen, so the pointer is over the UI wherever it lands.
  Vec2 screen = engine->screenSize();
  // An item counts as a full cover only if it is drawn in screen space, is exactly as large as the
  // screen and is centred on it. On a 540 by 960 screen that means a position of (270, 480).
  bool covered = false;
  for (const DrawItem& item : engine->renderer().lastDrawList().items)
    covered =
        covered || (item.screenSpace && item.size == screen && item.position == screen * 0.5f);
  EXPECT_TRUE(covered);

  touch(screen * 0.5f);
  EXPECT_TRUE(cardShown()) << "only its close button or call to action closes it";
  touch(centreOf("AdClose"));
  EXPECT_FALSE(cardShown());

  ads().showADS();
  EXPECT_FALSE(cardShown()) << "the next one is still loading";
  // The close started a new 1.5 s fill, so 1.6 s is just enough for the next ad to be ready.
  seconds(1.6f);
  ads().showADS();
  EXPECT_TRUE(cardShown());
  // The banner has an AdAction of its own, so the parent's name is needed to pick the one on the
  // card.
  touch(centreOf("AdAction", "AdCard"));
  EXPECT_FALSE(cardShown());
}

TEST_F(AdmobManagerTest, failedLoadIsNotRetriedAndShowsNothing) {
  // These settings replace the fixture's whole text, so the unit ids are the short ones and the
  // log line below names "i".
  startWithManagers(
      "interstitial_unit = i\nbanner_unit = b\nrewarded_unit = r\n"
      "publisher_account = a\nsecond_game_id = g\nno_fill = 1\n");
  frames();
  seconds(2);
  EXPECT_GE(logLinesStartingWith("ads: primary network had no ad for unit \"i\""), 1);
  ads().showADS();
  EXPECT_FALSE(cardShown());
  EXPECT_FALSE(bannerShown());

  // From here on a new request could be filled. That makes the 5 s wait meaningful: a card could
  // now appear if the manager had asked again by itself.
  sdk().options.noFill = false;
  seconds(5);
  ads().showADS();
  EXPECT_FALSE(cardShown()) << "only a close asks for the next interstitial";
}

TEST_F(AdmobManagerTest, bannerIsMadeOnceThenOnlyShownAndHidden) {
  startAndFill();
  std::shared_ptr<BannerView> banner = ads().bannerView;
  ASSERT_TRUE(bannerShown());

  ads().hideBanner();
  frames();
  EXPECT_FALSE(bannerShown());
  // Hiding twice in a row must leave the banner in a state from which one show brings it back.
  ads().hideBanner();
  ads().showBanner();
  frames();
  EXPECT_EQ(objectsNamed("AdBanner"), 1);
  ads().showBanner();
  frames();
  EXPECT_EQ(objectsNamed("AdBanner"), 1) << "showing a shown banner only brings it forward";

  touch(centreOf("BannerClose"));
  EXPECT_FALSE(bannerShown()) << "its close button hides it";
  ads().showBanner();
  EXPECT_TRUE(bannerShown());
  // Comparing the pointers proves that hiding, closing and showing all worked on the view made at
  // the start.
  EXPECT_EQ(ads().bannerView, banner);
}

TEST_F(AdmobManagerTest, rewardedAdsOnlyAfterAReloadAndEachCloseLoadsAFreshOne) {
  startAndFill();
  ads().showRewardAds();
  EXPECT_FALSE(cardShown()) << "no rewarded ad exists yet";

  ads().reloadRewardAds();
  // Holding this pointer keeps the first ad alive, so its address cannot be reused and the
  // inequality check after the close really tells two objects apart.
  std::shared_ptr<RewardedAd> first = ads().rewardedAd;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->adUnitId(), "unit-rewarded");
  ads().showRewardAds();
  EXPECT_FALSE(cardShown()) << "still loading";
  seconds(1.6f);
  ads().showRewardAds();
  ASSERT_TRUE(cardShown());
  touch(centreOf("AdClose"));
  EXPECT_FALSE(cardShown());
  ASSERT_TRUE(ads().rewardedAd);
  EXPECT_NE(ads().rewardedAd, first) << "the close handler made a new one";
  seconds(1.6f);
  EXPECT_TRUE(ads().rewardedAd->isLoaded());
}

TEST_F(AdmobManagerTest, laterCopiesRemoveThemselvesAndTheFirstManagersStayInCharge) {
  startEngine();
  // Scene 0 builds the managers that should stay. Scene 1 builds the same pair again and adds one
  // more AdmobManager, so its load brings in duplicates that must all give way.
  engine->registerScene(0, [](Engine& e) { content::buildAdManagers(e); });
  engine->registerScene(1, [](Engine& e) {
    content::buildAdManagers(e);
    // A copy wired to the network as fully as the first one.
    auto* copy = e.createObject("AdmobManager")->addComponent<AdmobManager>();
    copy->sdk = &PrimaryAdSdk::on(e);
    copy->bannerUnitId = "unit-banner";
  });
  engine->loadSceneNow(0);
  Ref<AdmobManager> primary = maybeService<AdmobManager>();
  Ref<SecondAdsManager> second = maybeService<SecondAdsManager>();
  frames();
  seconds(2);
  std::shared_ptr<InterstitialAd> interstitial = primary->interstitialADS;

  engine->loadScene(1);
  // The scene load and the removal of the copies are given a few frames to finish before objects
  // are counted; objectsNamed already skips objects that are being destroyed.
  frames(3);
  EXPECT_EQ(maybeService<AdmobManager>(), primary);
  EXPECT_EQ(maybeService<SecondAdsManager>(), second);
  EXPECT_EQ(objectsNamed("AdmobManager"), 1);
  EXPECT_EQ(objectsNamed("SecondAdsManager"), 1);
  EXPECT_EQ(primary->interstitialADS, interstitial);
  EXPECT_TRUE(interstitial->isLoaded()) << "the loaded ad survived the scene load";
  // Another wait longer than the fill delay, so that a banner requested by a copy would have had
  // time to appear and raise the count to 2.
  seconds(2);
  EXPECT_EQ(objectsNamed("AdBanner"), 1) << "the copy asked for no banner of its own";
}

// The house ad is the other app of the store links: the banner's call to action opens its
// store page and stays, the card's opens it and closes the card.
TEST_F(AdmobManagerTest, theHouseAdShowsTheOtherAppAndItsActionOpensThatAppsStorePage) {
  // The links file has to exist before the engine starts on this folder. The temporary stream
  // closes at the end of the statement, so the text is on disk by then.
  std::ofstream(assets / "store-links.cfg") << "details_page_prefix = https://shop.test/?id=\n"
                                               "package_id = com.test.game\nother_app_id = com.test.other\n"
                                               "other_app_name = Other Puzzles\n";
  startAndFill();
  auto& app = dynamic_cast<RecordingApplication&>(engine->application());
  const std::vector<std::string> otherPage{"https://shop.test/?id=com.test.other"};
  ASSERT_TRUE(bannerShown());
  EXPECT_EQ(textOf("AdBannerHeadline"), "Other Puzzles");
  touch(centreOf("AdAction", "AdBanner"));
  // Each check expects exactly one link, so takeNewLinks must hand over only what was opened since
  // the previous call.
  EXPECT_EQ(app.takeNewLinks(), otherPage);
  EXPECT_TRUE(bannerShown());
  touch(centreOf("AdAction", "AdBanner"));
  EXPECT_EQ(app.takeNewLinks(), otherPage) << "the banner's action works every time";

  ads().showADS();
  ASSERT_TRUE(cardShown());
  EXPECT_EQ(textOf("AdCardHeadline"), "Other Puzzles");
  touch(centreOf("AdAction", "AdCard"));
  EXPECT_EQ(app.takeNewLinks(), otherPage);
  EXPECT_FALSE(cardShown());
  EXPECT_FALSE(ads().interstitialADS->isLoaded()) << "closing it asked for the next one";
}

TEST_F(AdmobManagerTest, withoutStoreLinksTheActionSaysItHasNowhereToGo) {
  startAndFill();
  auto& app = dynamic_cast<RecordingApplication&>(engine->application());
  // No links file was written for this run, so the headline falls back to the default name and the
  // touch can only leave a log line.
  EXPECT_EQ(textOf("AdBannerHeadline"), content::kDefaultOtherAppName);
  touch(centreOf("AdAction", "AdBanner"));
  EXPECT_TRUE(app.takeNewLinks().empty());
  EXPECT_EQ(logLinesStartingWith("ads: the ad \"More Games\" has no link to open"), 1);
}

// The simulator's tap reaches the action of the ad on top.
TEST(HouseAdInPlay, tapAdActionOpensTheOtherAppsPageFromTheShippedLinks) {
  // The dump comes last because openedLinks has to include the page opened by the tap before it.
  // The run uses the game's own assets, not the fixture's scratch folder.
  testsim::Run r = testsim::run("level 2\nuntil ready\nwait 2\ntap AdAction\ndump\n", testsim::gameAssets());
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_EQ(r.dumps[0]["openedLinks"].a.size(), 1u);
  EXPECT_EQ(r.dumps[0]["openedLinks"].a[0].s, "https://store.example.com/apps/details?id=com.example.bubblehatch.more");
}
