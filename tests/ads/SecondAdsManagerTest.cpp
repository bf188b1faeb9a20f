/*
 * Checks the second ad network and the manager that uses it. Initialisation is answered on a later
 * frame through a listener, and the manager loads its placement only after a good answer, so tests
 * step a frame first and then let the fill delay pass. The fixture tests go through the manager
 * with the shared settings, while the plain tests call the network directly on a bare engine to
 * reach answers and modes the manager does not use.
 */
#include "ads/SecondAdsManager.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Services.h"
#include "platform/ui/UiText.h"
#include "tests/ads/AdsFixture.h"

using namespace bh;
using bh::test::AdsFixture;

namespace {

struct SecondAdsManagerTest : AdsFixture {
  SecondAdsManager& ads() { return *service<SecondAdsManager>(); }
  SecondAdSdk& sdk() { return *ads().sdk; }
  // Asks the network directly, since the placement's load state is kept there under this name.
  bool fullAdLoaded() { return sdk().isLoaded("Interstitial_Android"); }
};

// Hears the second network's answer and counts it.
struct Listener : Component, AdsInitializationListener {
  int completed = 0, failed = 0;
  // Starts as a value the test does not expect, so InvalidArgument can only come from the
  // callback.
  InitializationError error = InitializationError::Unknown;
  void onInitializationComplete() override { ++completed; }
  void onInitializationFailed(InitializationError e, const std::string&) override {
    ++failed;
    error = e;
  }
};

}  // namespace

TEST_F(SecondAdsManagerTest, loadsItsPlacementOnceInitialisedAndReloadsRightAfterAShow) {
  startWithManagers();
  ASSERT_TRUE(maybeService<SecondAdsManager>());
  EXPECT_EQ(ads()._gameId, "game-1");
  EXPECT_TRUE(ads().gameObject()->keptAcrossScenes());
  EXPECT_FALSE(sdk().isInitialized()) << "initialisation answers on a later frame";

  frames();
  EXPECT_TRUE(sdk().isInitialized());
  // 1.4 s and then 0.2 s more bracket the 1.5 s fill: not loaded at 1.4 s, loaded at 1.6 s.
  seconds(1.4f);
  EXPECT_FALSE(fullAdLoaded());
  seconds(0.2f);
  EXPECT_TRUE(fullAdLoaded());

  ads().ShowFullAd();
  EXPECT_TRUE(cardShown());
  // Showing uses up the loaded ad at once; the reload it triggers still needs its own 1.5 s.
  EXPECT_FALSE(fullAdLoaded());
  seconds(1.6f);
  EXPECT_TRUE(fullAdLoaded()) << "the next one loads while the card is still up";
  touch(centreOf("AdClose"));
  EXPECT_FALSE(cardShown());
  ads().ShowFullAd();
  EXPECT_TRUE(cardShown());
}

TEST_F(SecondAdsManagerTest, failedInitialisationIsIgnoredAndLoadsNothing) {
  startEngine(nullptr);
  GameObject* o = engine->createObject("SecondAdsManager");
  // The object stays inactive while sdk is set, so the manager starts with a network in place but
  // with no game id assigned.
  o->setActive(false);
  auto* m = o->addComponent<SecondAdsManager>();
  m->sdk = &SecondAdSdk::on(*engine);
  o->setActive(true);
  frames();
  seconds(3);
  EXPECT_FALSE(m->sdk->isInitialized());
  EXPECT_FALSE(m->sdk->isLoaded("Interstitial_Android"));
  EXPECT_EQ(logLinesStartingWith("ads: second network asked to load"), 0)
      << "a failed initialisation asks for nothing";
  m->ShowFullAd();
  EXPECT_FALSE(cardShown());
}

TEST(SecondAdSdk, answersItsListenerOnTheNextFrame) {
  Engine engine = makeEngine();
  SecondAdSdk& sdk = SecondAdSdk::on(engine);
  auto* good = engine.createObject("good")->addComponent<Listener>();
  auto* bad = engine.createObject("bad")->addComponent<Listener>();
  sdk.initialize("game", false, true, good);
  // An empty game id is refused, but through the listener on the next frame like a good one, not
  // at the call.
  sdk.initialize("", false, true, bad);
  EXPECT_EQ(good->completed, 0);
  engine.frame(1.0f / 60);
  EXPECT_EQ(good->completed, 1);
  EXPECT_EQ(good->failed, 0);
  EXPECT_EQ(bad->failed, 1);
  EXPECT_EQ(bad->error, InitializationError::InvalidArgument);
  EXPECT_TRUE(sdk.isInitialized()) << "one good answer is enough";
}

TEST_F(SecondAdsManagerTest, bannerLoadsShowsAndHidesOrLogsItsError) {
  startWithManagers();
  frames();
  ads().LoadBanner();
  seconds(1.6f);
  EXPECT_EQ(logLinesStartingWith("Banner loaded"), 1);
  EXPECT_TRUE(sdk().bannerShowing());
  EXPECT_TRUE(bannerShown());
  ads().HideBanner();
  EXPECT_FALSE(sdk().bannerShowing());
  ads().ShowBanner();
  EXPECT_TRUE(sdk().bannerShowing()) << "hiding kept it loaded";

  // Set only after a banner has loaded, so the first load succeeds and this later one takes the
  // error path.
  sdk().options.noFill = true;
  ads().LoadBanner();
  seconds(1.6f);
  EXPECT_EQ(logLinesStartingWith("Banner Error: no fill for placement Banner_Android"), 1);
}

TEST(SecondAdSdk, testModeLabelsTheCardAndWithoutPerPlacementLoadingAShownAdReloadsItself) {
  Engine engine = makeEngine();
  SecondAdSdk& sdk = SecondAdSdk::on(engine);
  // The second argument turns on test mode, the third turns off loading per placement, and the
  // listener may be null.
  sdk.initialize("game", true, false, nullptr);
  engine.frame(1.0f / 60);
  sdk.load("p");
  engine.runFor(1.6f);
  ASSERT_TRUE(sdk.isLoaded("p"));
  sdk.show("p");
  GameObject* label = engine.find("AdCardBadgeText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponent<UiText>()->text, "Test ad");
  // Nothing calls load after the show, so an ad ready here was requested by the network itself.
  engine.runFor(1.6f);
  EXPECT_TRUE(sdk.isLoaded("p"));
  EXPECT_EQ(&SecondAdSdk::on(engine), &sdk) << "one network per engine";
}
