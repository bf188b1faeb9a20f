// The gun's two-ball queue: loading at level start, the reload after a shot with its
// colour check, the gates on firing, and the bonus shots after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/PlayFixture.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "shooter/DrawLine.h"

using bh::Vec2;

namespace {

class Gun : public playtest::Play {
 protected:
  // Positions are compared relative to the gun, so the checks hold wherever it stands: (0, 1) is
  // the fire position and (0.79, -0.63) the waiting one.
  Vec2 local(const bh::Ref<bh::Ball>& b) { return b->transform().localPosition.xy(); }
  void shootAt(int row, int col) {
    Vec2 p = cellPoint(row, col);
    shoot(p.x, p.y);
  }
  // Empties the list of played sounds, so a call before the action clears out earlier shots.
  int firesHeard() {
    auto played = engine().audio().takePlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), "audioFire"));
  }
};

TEST_F(Gun, growsFromNothingWhileTheFirstTwoBallsLoad) {
  bh::sim::SimOptions options;
  options.assets = testsim::testAssets();
  // Built by hand because this test has to watch the level before the gun is ready.
  sim = std::make_unique<bh::sim::Simulator>(options);
  command("level 20");
  ASSERT_TRUE(stepUntil([&] { return gc()->currentGameState == bh::GAME_PLAYING; }, 5));
  double begun = now();
  EXPECT_FALSE(gun()->readyToFire);
  ASSERT_TRUE(gun()->secondBall) << "the waiting ball is made at once";
  EXPECT_EQ(gun()->secondBall->transform().parent(), gun()->gameObject());
  EXPECT_EQ(gun()->secondBall->gameObject()->layer, engine().physics().layer("FiredBall"));
  // Halfway through a growth of 0.5 s the scale should be 0.5. The tolerance of 0.05 allows for
  // about 0.025 s of step timing.
  stepUntil([&] { return now() - begun >= 0.25; });
  EXPECT_NEAR(gun()->transform().localScale.x, 0.5f, 0.05f);
  ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire; }, 2));
  EXPECT_NEAR(now() - begun, 0.45, 0.05) << "0.2 s of waits and 0.25 s of motion";
  // The extra 1/60 s lets the last growth step run, so the scale can be compared with exactly 1.
  // The gun is ready at about 0.45 s, before it is full size.
  stepUntil([&] { return now() - begun >= 0.5 + 1.0 / 60; });
  EXPECT_EQ(gun()->transform().localScale.x, 1.0f);
  EXPECT_EQ(local(gun()->fireBall), Vec2(0, 1));
  EXPECT_EQ(local(gun()->secondBall), Vec2(0.79f, -0.63f));
  EXPECT_TRUE(gun()->fireBG->activeSelf());
}

TEST_F(Gun, reloadSwingsTheWaitingBallOutAndUpIntoTheFirePosition) {
  start(20);
  bh::Ref<bh::Ball> waiting = gun()->secondBall;
  shootAt(0, 1);
  EXPECT_FALSE(gun()->readyToFire);
  EXPECT_FALSE(gun()->fireBG->activeSelf());
  // The waiting ball starts at x = 0.79 and ends at 0, so a straight move would never pass 0.79. A
  // widest x above 0.9 proves the arc.
  float widest = 0;
  double moved = -1;
  ASSERT_TRUE(stepUntil([&] {
    widest = std::max(widest, local(waiting).x);
    // Keeps the first time the ball sits exactly at the fire position. It stays -1 if the gun
    // reports ready before that.
    if (moved < 0 && local(waiting) == Vec2(0, 1)) moved = now();
    return gun()->readyToFire;
  }, 3));
  EXPECT_GT(widest, 0.9f) << "the arc passes out to the right, through (0.97, 0.45)";
  EXPECT_EQ(gun()->fireBall, waiting);
  ASSERT_TRUE(gun()->secondBall);
  EXPECT_NE(gun()->secondBall, waiting);
  EXPECT_EQ(local(gun()->secondBall), Vec2(0.79f, -0.63f));
  EXPECT_GT(moved, 0);
}

TEST_F(Gun, releaseFiresNothingWhenAGateIsClosed) {
  start(20);
  struct Case {
    const char* what;
    int shotsLeft;
    bh::GAME_STATE state;
  } cases[] = {{"no shots left", 0, bh::GAME_PLAYING}, {"a panel is open", 5, bh::GAME_SETTING_SHOP}};
  // Each row closes one gate and leaves the other open, so a refusal can be blamed on that gate.
  for (const Case& c : cases) {
    gc()->fireTurnLeft = c.shotsLeft;
    gc()->currentGameState = c.state;
    bh::Ref<bh::Ball> loaded = gun()->fireBall;
    firesHeard();
    shoot(-3, 5);
    // Gives a delayed shot time to show itself before the checks.
    frames(5);
    EXPECT_EQ(gun()->fireBall, loaded) << c.what;
    EXPECT_FALSE(loaded->isFlying) << c.what;
    EXPECT_EQ(gc()->fireTurnLeft, c.shotsLeft) << c.what;
    EXPECT_EQ(firesHeard(), 0) << c.what;
    gc()->currentGameState = bh::GAME_PLAYING;
  }
}

TEST_F(Gun, reloadReplacesAColourThatLeftTheBoardButNeverASpecialBall) {
  for (bool special : {false, true}) {
    start(24);
    loadKind(0);
    // The waiting ball is marked because the reload makes it the next fire ball. Once the reds are
    // gone a plain one changes from kind 0 to 2, while the special one keeps 0.
    if (special) gun()->secondBall->specialType = bh::SPECIAL_LIGHTNING;
    shootAt(0, 6);
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire; }, 3));
    EXPECT_EQ(board()->listBallTypePossible, std::vector<int32_t>{2}) << "the reds are gone";
    EXPECT_EQ(gun()->fireBall->ballType, special ? 0 : 2);
    EXPECT_EQ(gun()->fireBall->specialType, special ? bh::SPECIAL_LIGHTNING : bh::SPECIAL_NONE);
    EXPECT_EQ(gun()->secondBall->ballType, 2);
    EXPECT_EQ(local(gun()->fireBall), Vec2(0, 1));
    EXPECT_EQ(local(gun()->secondBall), Vec2(0.79f, -0.63f));
  }
}

TEST_F(Gun, afterAWinEveryShotLeftFliesOutAndBurstsBeforeTheWinPanel) {
  start(28);
  loadKind(0);
  shootAt(0, 6);
  EXPECT_EQ(gc()->fireTurnLeft, 3);
  int scoreBeforeWin = -1;
  std::vector<double> shots;
  double panel = -1;
  int last = gc()->fireTurnLeft;
  ASSERT_TRUE(stepUntil([&] {
    if (gc()->currentGameState != bh::GAME_WIN) {
      // Overwritten on every step until the win, so it ends as the score just before the bonus
      // shots.
      scoreBeforeWin = gc()->score;
      return false;
    }
    // A shot is noticed by the count changing. Two shots within one step would leave one time, and
    // the size check below would fail.
    if (gc()->fireTurnLeft != last) shots.push_back(now()), last = gc()->fireTurnLeft;
    auto played = engine().audio().takePlayed();
    if (std::find(played.begin(), played.end(), "audioWin") != played.end()) panel = now();
    return panel > 0;
  }, 8));
  ASSERT_EQ(shots.size(), 3u);
  const double frame = bh::sim::Simulator::kFrame;
  for (size_t i = 1; i < shots.size(); ++i) {
    // A wait ends on a whole frame: at 1/60 s, 0.11 s is 6.6 frames, so shots come 7 frames or
    // about 0.117 s apart, inside the two bounds.
    EXPECT_GE(shots[i] - shots[i - 1], 0.11 - 1e-6);
    EXPECT_LE(shots[i] - shots[i - 1], 0.11 + 2 * frame);
  }
  EXPECT_EQ(gc()->fireTurnLeft, 0);
  // Each of the three bonus shots adds 11, so the score rises by 33.
  EXPECT_EQ(gc()->score, scoreBeforeWin + 3 * 11);
  EXPECT_NEAR(panel - shots.back(), 0.1 + 0.01 + 0.7, 2 * frame);
}

}  // namespace
