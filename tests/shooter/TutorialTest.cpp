// The three tutorial overlays react to their animation's named events: the aiming lesson
// plays its sounds, the swap tip swaps the real balls, the bag tip opens and closes the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/PlayFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "shooter/ShopDragonController.h"
#include "shooter/ShotAndAim.h"
#include "shooter/TutDragonShop.h"
#include "shooter/TutSwapBall.h"

namespace {

class Tutorial : public playtest::Play {
 protected:
  void SetUp() override { start(100); }

  /// An overlay carrying T whose child plays a clip raising the events (name, second).
  template <class T>
  T* overlay(std::vector<std::pair<std::string, float>> events) {
    bh::GameObject* root = engine().createObject("Overlay");
    bh::GameObject* child = engine().createObject("Animation", root);
    bh::AnimationDef def;
    def.name = "lesson";
    // Longer than the two seconds or so that the longest test here takes, so no event can come
    // round a second time.
    def.duration = 3;
    // The pairs are written name first for the tests to read well, while an event takes its time
    // first.
    for (auto& [name, time] : events) def.events.push_back({time, name});
    child->addComponent<bh::SkeletonAnimation>()->setAnimation(0, bh::makeAnimation(std::move(def)), false);
    // Added last, as it finds its animation among the children when it is created.
    return root->addComponent<T>();
  }
  // Taking the list empties it. A test that needs two counts from the same stretch must store the
  // result, as a second call would find nothing.
  std::vector<std::string> heard() { return engine().audio().takePlayed(); }
  int count(const std::vector<std::string>& sounds, const std::string& source) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), source));
  }
  // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so a
  // product that falls just below a whole number does not lose one: 0.4 s gives 24.
  void runFor(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
  bh::ShopDragonController& bag() { return *gc()->shopController; }
};

TEST_F(Tutorial, aimingLessonPlaysTheSoundOfEachEventItNames) {
  overlay<bh::ShotAndAim>({{"fire", 0.1f}, {"stopBall", 0.2f}, {"explode", 0.3f}, {"Fire", 0.4f}, {"boom", 0.5f}});
  // Drops what the start of the level has played, so the exact list below holds the lesson's
  // sounds alone.
  heard();
  runFor(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"audioFire", "audioStopBall", "audioBallBroken"}))
      << "names match exactly, case included; others do nothing";
}

TEST_F(Tutorial, aimingLessonTestsEveryNameSoOneEventCanMeanSeveral) {
  auto* lesson = overlay<bh::ShotAndAim>({{"boom", 0.1f}});
  // The names are changed after the overlay was created and before a frame runs, so the lesson has
  // to look them up when the event arrives. The sounds then follow the order of its tests, fire
  // before explode.
  lesson->fireEvent = "boom";
  lesson->explodeEvent = "boom";
  heard();
  runFor(0.5f);
  EXPECT_EQ(heard(), (std::vector<std::string>{"audioFire", "audioBallBroken"}));
  lesson->finishGoneView();
  EXPECT_FALSE(lesson->gameObject()->activeSelf());
}

TEST_F(Tutorial, swapTipTapSwapsTheRealBallsOutsidePlay) {
  gc()->currentGameState = bh::GAME_INTRO;
  overlay<bh::TutSwapBall>({{"Tap", 0.1f}, {"tapped", 0.2f}, {"tap", 0.5f}});
  bh::Ref<bh::Ball> loaded = gun()->fireBall, waiting = gun()->secondBall;
  heard();
  // Runs past the events at 0.1 and 0.2 s and stops short of the real one at 0.5 s.
  runFor(0.4f);
  EXPECT_EQ(gun()->fireBall, loaded) << "other names leave the balls alone";
  EXPECT_TRUE(heard().empty());
  // This brings the clip to 0.9 s. The swap starts at 0.5 s and takes 0.2 s, so it is over and the
  // gun is ready again.
  runFor(0.5f);
  EXPECT_EQ(gun()->fireBall, waiting);
  EXPECT_EQ(gun()->secondBall, loaded);
  EXPECT_TRUE(gun()->readyToFire);
  auto sounds = heard();
  EXPECT_EQ(count(sounds, "audioClick"), 1);
  EXPECT_EQ(count(sounds, "audioSwapItem"), 1);
}

TEST_F(Tutorial, bagTipTwoTapsUnderASecondApartCloseTheBagASecondAfterTheFirst) {
  // The two lower case taps count and the upper case one does not. The first opens the bag at 0.1
  // s and closes it at 1.1 s; the close that belongs to the second falls due at 1.6 s.
  overlay<bh::TutDragonShop>({{"tap", 0.1f}, {"TAP", 0.3f}, {"tap", 0.6f}});
  ASSERT_FALSE(bag().isShowShop);
  heard();
  double begun = now();
  ASSERT_TRUE(stepUntil([&] { return bag().isShowShop; }, 1));
  double opened = now() - begun;
  // The bag can be seen to open only at a frame's end, so a little over two frames of slack is
  // given.
  EXPECT_NEAR(opened, 0.1, 0.04);
  ASSERT_TRUE(stepUntil([&] { return !bag().isShowShop; }, 2));
  EXPECT_NEAR(now() - begun - opened, 1.0, 0.04) << "open through the second tap, closed by the first Close";
  // Goes on from about 1.1 s to 2.1 s, past the second close at 1.6 s, which must not open the bag
  // again.
  runFor(1);
  EXPECT_FALSE(bag().isShowShop) << "the second Close finds the bag closed";
  EXPECT_EQ(count(heard(), "audioClick"), 2);
}

}  // namespace
