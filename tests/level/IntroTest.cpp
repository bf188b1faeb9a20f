// The level-1 intro: its timeline with and without the confirm tap, the overlay's
// layers, the tips acting on the real gun and bag, and no shot before it ends.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "board/PlayFixture.h"
#include "level/IntroGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/ShopDragonController.h"

namespace {

// When each part of the intro was first seen, in seconds from the intro's start.
struct Timeline {
  double overlayFull = -1, aimShown = -1, aimHidden = -1, swapShown = -1, swapHidden = -1;
  double bagShown = -1, bagOpened = -1, bagClosed = -1, bagHidden = -1, playing = -1;
  int swaps = 0;
};

class Intro : public playtest::Play {
 protected:
  // Level 1 up to the frame its intro starts.
  void SetUp() override {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    sim = std::make_unique<bh::sim::Simulator>(options);
    command("level 1");
    ASSERT_TRUE(stepUntil([&] { return gc()->currentGameState == bh::GAME_GETSTART; }, 1));
    ASSERT_TRUE(stepUntil([&] { return gc()->currentGameState != bh::GAME_GETSTART; }, 10));
    ASSERT_EQ(gc()->currentGameState, bh::GAME_INTRO);
    ASSERT_TRUE(intro().gameObject()->activeSelf());
    begun = now();
  }

  bh::IntroGame& intro() { return *gc()->introGame; }
  bh::SpriteRenderer& overlay() { return *intro().gameObject()->getComponent<bh::SpriteRenderer>(); }
  bh::SpriteRenderer& bagRenderer() { return *gc()->shopController->gameObject()->getComponent<bh::SpriteRenderer>(); }
  bool shown(const bh::Ref<bh::GameObject>& o) { return o && o->activeSelf(); }
  double since() { return now() - begun; }
  static void mark(double& at, bool seen, double t) {
    if (seen && at < 0) at = t;
  }

  // Steps through the intro until play starts, noting when each part appears, checking
  // the layers and that nothing can be fired on the way; tickAt < 0 never confirms.
  Timeline runIntro(double tickAt, bool byButton) {
    Timeline tl;
    bh::Ref<bh::Ball> loaded;
    int shotsLeft = gc()->fireTurnLeft;
    bool ticked = false;
    for (int frame = 0; frame < 40 * 60 && tl.playing < 0; ++frame) {
      double t = since();
      if (!ticked && tickAt >= 0 && t >= tickAt) {
        ticked = true;
        if (byButton) command("tap TickButton");
        else intro().tapTick();
        continue;
      }
      // A press and release over the board, as a player trying to shoot.
      if (frame % 45 == 0) command("shoot -0.245 2");
      else engine().frame(bh::sim::Simulator::kFrame);
      t = since();
      mark(tl.overlayFull, overlay().color.a >= 0.7f, t);
      mark(tl.aimShown, shown(gc()->shotAndAim), t);
      mark(tl.aimHidden, tl.aimShown >= 0 && !shown(gc()->shotAndAim), t);
      mark(tl.swapShown, shown(gc()->tapToSwapTip), t);
      mark(tl.swapHidden, tl.swapShown >= 0 && !shown(gc()->tapToSwapTip), t);
      mark(tl.bagShown, shown(gc()->specialShopTip), t);
      mark(tl.bagOpened, gc()->shopController->isShowShop, t);
      mark(tl.bagClosed, tl.bagOpened >= 0 && !gc()->shopController->isShowShop, t);
      mark(tl.bagHidden, tl.bagShown >= 0 && !shown(gc()->specialShopTip), t);
      mark(tl.playing, gc()->currentGameState == bh::GAME_PLAYING, t);
      // Only the swap tip's taps: the gun loads its balls while the overlay fades in.
      if (tl.swapShown < 0 || tl.bagShown >= 0) loaded = gun()->fireBall;
      else if (gun()->fireBall != loaded && gun()->readyToFire) {
        tl.swaps += 1;
        loaded = gun()->fireBall;
      }
      if (tl.playing < 0) {
        EXPECT_EQ(gc()->fireTurnLeft, shotsLeft) << "a release fired during the intro at " << t;
        checkLayers(tl);
      }
    }
    return tl;
  }

  void checkLayers(const Timeline& tl) {
    if (tl.bagShown >= 0) {
      EXPECT_EQ(overlay().sortingLayer, "Gun");
      EXPECT_EQ(overlay().sortingOrder, 20);
      EXPECT_EQ(bagRenderer().sortingLayer, "Gun") << "the bag shows above the overlay";
      EXPECT_EQ(bagRenderer().sortingOrder, 22);
    } else if (tl.swapShown >= 0) {
      EXPECT_EQ(overlay().sortingLayer, "Gun");
      EXPECT_EQ(overlay().sortingOrder, 0);
    } else if (tl.aimShown >= 0) {
      EXPECT_EQ(overlay().sortingLayer, "Mask");
      EXPECT_EQ(overlay().sortingOrder, 1);
      EXPECT_EQ(bagRenderer().sortingLayer, "Default");
      EXPECT_EQ(bagRenderer().sortingOrder, 25);
    }
  }

  double begun = 0;
};

// The aiming lesson appears once the overlay is faded in (1.3 s wait, 0.35 s fade); every
// later mark follows from the moment it is dismissed.
void expectTimeline(const Timeline& tl, double dismissed) {
  const double slack = 0.06;
  EXPECT_NEAR(tl.overlayFull, 1.65, slack);
  EXPECT_NEAR(tl.aimShown, 1.65, slack);
  EXPECT_NEAR(tl.aimHidden, dismissed + 0.35, slack) << "the leaving animation hides it";
  EXPECT_NEAR(tl.swapShown, dismissed + 0.5, slack);
  EXPECT_NEAR(tl.swapHidden, dismissed + 2.7, slack);
  EXPECT_NEAR(tl.bagShown, dismissed + 3.2, slack);
  EXPECT_NEAR(tl.bagOpened, dismissed + 3.2 + 0.55, slack) << "the bag tip's tap opens the real bag";
  EXPECT_NEAR(tl.bagClosed, dismissed + 3.2 + 1.55, slack) << "and closes it a second later";
  EXPECT_NEAR(tl.bagHidden, dismissed + 5.4, slack);
  EXPECT_NEAR(tl.playing, dismissed + 5.4 + 1 + 1.4, slack);
  EXPECT_EQ(tl.swaps, 2) << "each of the swap tip's two taps swaps the real balls";
}

TEST_F(Intro, withoutATapTheAimingLessonLeavesAfterTenSeconds) {
  Timeline tl = runIntro(-1, false);
  expectTimeline(tl, 1.65 + 0.2 + 10);
  EXPECT_FALSE(intro().gameObject()->activeSelf());
  EXPECT_EQ(bagRenderer().sortingLayer, "Gun") << "the bag keeps its layer after the intro";
  EXPECT_FLOAT_EQ(bh::service<bh::SoundManager>()->audioBackground->volume, 0.4f);
}

TEST_F(Intro, theConfirmButtonDismissesTheAimingLessonAtOnce) {
  Timeline tl = runIntro(4.0, true);
  EXPECT_TRUE(intro().isTick);
  expectTimeline(tl, 4.0);
}

TEST_F(Intro, aTickBeforeTheLessonShowsLetsItPassAtOnce) {
  Timeline tl = runIntro(0.5, false);
  expectTimeline(tl, 1.65 + 0.2);
}

TEST_F(Intro, playAfterTheIntroFires) {
  runIntro(0.5, false);
  ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire; }, 2));
  int shotsLeft = gc()->fireTurnLeft;
  command("shoot -0.245 2");
  EXPECT_EQ(gc()->fireTurnLeft, shotsLeft - 1);
}

TEST(IntroLevels, onlyLevelOnePlaysTheIntro) {
  for (int level : {1, 2}) {
    auto r = testsim::run("level " + std::to_string(level) + "\nwait 4\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    EXPECT_EQ(r.last()["currentGameState"].i(), static_cast<int>(level == 1 ? bh::GAME_INTRO : bh::GAME_PLAYING))
        << level;
  }
}

}  // namespace
