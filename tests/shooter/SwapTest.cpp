// Swapping the gun's two balls: the two arcs, the busy flag, the fire glow, the taps that
// are refused, and the tutorial's swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PlayFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "shooter/DrawLine.h"

using bh::Vec2;

namespace {

// Both places are relative to the gun, as local() reads them. swapsWith() compares with plain ==,
// so a finished swap has to set the balls exactly on these points; stopping a hair short on the
// curve would fail.
const Vec2 kFirePos{0, 1};
const Vec2 kSecondBallPos{0.79f, -0.63f};

class Swap : public playtest::Play {
 protected:
  Vec2 local(const bh::Ref<bh::Ball>& b) { return b->transform().localPosition.xy(); }
  // takePlayed() empties the engine's list of sounds, so a count covers the time since the last
  // call and drops other sounds along with the ones asked for. Calls that ignore the result are
  // there to clear the list.
  int heard(const std::string& source) {
    auto played = engine().audio().takePlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), source));
  }
  // Steps until the gun is ready again; true when both balls traded places.
  bool swapsWith(const bh::Ref<bh::Ball>& loaded, const bh::Ref<bh::Ball>& waiting) {
    // A swap that has not finished within a second counts as failed. On success the check covers
    // both the gun's references and the places of the balls, as either could be traded without the
    // other.
    if (!stepUntil([&] { return gun()->readyToFire; }, 1)) return false;
    return gun()->fireBall == waiting && gun()->secondBall == loaded && local(waiting) == kFirePos &&
           local(loaded) == kSecondBallPos;
  }
};

TEST_F(Swap, tapOnTheGunTradesTheBallsAlongTheTwoArcsIn0_2Seconds) {
  start(100);
  bh::Ref<bh::Ball> loaded = gun()->fireBall, waiting = gun()->secondBall;
  heard("audioSwapItem");
  // The clock is read before the tap, so the measured time includes the whole swap.
  double begun = now();
  gun()->onTap();
  EXPECT_EQ(heard("audioSwapItem"), 1);
  // Fine steps, so the samples pass close to every key of the curves.
  const float dt = 1.0f / 1000;
  // These start values lie far outside the arcs, so the first sample replaces them. atHalfTime
  // needs none, as it is set once in the loop.
  Vec2 lowest{0, 10}, leftmost{10, 0}, atHalfTime;
  bool busyThroughout = true;
  // The one second bound ends the loop when the gun stays busy for good; the time check below then
  // fails instead of the test hanging.
  while (!gun()->readyToFire && now() - begun < 1) {
    engine().frame(dt);
    if (gun()->readyToFire) break;
    busyThroughout = busyThroughout && !gun()->readyToFire;
    // With steps of 0.001 s, a window of 0.0005 s to either side lets through the one sample
    // nearest to 0.1 s, half of the 0.2 s swap.
    if (std::abs(now() - begun - 0.1) < dt / 2) atHalfTime = local(waiting);
    if (local(loaded).x < leftmost.x) leftmost = local(loaded);
    if (local(loaded).y < lowest.y) lowest = local(loaded);
  }
  EXPECT_TRUE(busyThroughout);
  // Time is seen in whole steps, so the end may be noticed a little late: 0.198 to 0.202 s passes.
  EXPECT_NEAR(now() - begun, 0.2, 2 * dt);
  EXPECT_NEAR(distance(atHalfTime, {0.97f, 0.45f}), 0, 0.01f) << "the waiting ball swings out to the right";
  EXPECT_NEAR(distance(leftmost, {-1.1f, -0.069f}), 0, 0.01f) << "the loaded ball loops round the left";
  EXPECT_NEAR(distance(lowest, {0, -1.108f}), 0, 0.01f) << "and under the gun";
  EXPECT_TRUE(swapsWith(loaded, waiting));
}

TEST_F(Swap, fireGlowReturnsAsSoonAsTheIncomingBallIsNearTheFirePosition) {
  start(100);
  bh::Ref<bh::Ball> waiting = gun()->secondBall;
  command("tap Gun");
  EXPECT_FALSE(gun()->fireBG->activeSelf());
  // Starting from 0 makes the last check fail if the glow was never seen hidden, since 0 is below
  // 0.2.
  float lastDistanceWhileHidden = 0;
  // The distance is stored for as long as the glow is off, so it ends up holding the last hidden
  // step. Together with the first step that shows the glow, it pins the switch between two
  // neighbouring steps: at least 0.2 away before, less than 0.2 after.
  ASSERT_TRUE(stepUntil([&] {
    if (gun()->fireBG->activeSelf()) return true;
    lastDistanceWhileHidden = distance(local(waiting), kFirePos);
    return false;
  }, 1));
  EXPECT_FALSE(gun()->readyToFire) << "shown during the swap, not only at its end";
  EXPECT_LT(distance(local(waiting), kFirePos), 0.2f);
  EXPECT_GE(lastDistanceWhileHidden, 0.2f);
}

TEST_F(Swap, tapsAreIgnoredWhileTheGunIsBusyOrTheLevelIsNotPlaying) {
  start(100);
  bh::Ref<bh::Ball> loaded = gun()->fireBall, waiting = gun()->secondBall;
  heard("audioSwapItem");
  command("tap Gun");
  // Three frames are about 0.05 s, so the second tap lands well inside the 0.2 s swap.
  frames(3);
  command("tap Gun");
  EXPECT_TRUE(swapsWith(loaded, waiting)) << "the second tap did not turn the swap round";
  EXPECT_EQ(heard("audioSwapItem"), 1);

  // The state is set by hand to try the tap outside play, with the gun itself ready. It is put
  // back afterwards, or the shot below would be tested in the wrong state.
  gc()->currentGameState = bh::GAME_SETTING_SHOP;
  command("tap Gun");
  EXPECT_TRUE(gun()->readyToFire);
  // The first swap put the waiting ball into the gun, so finding it still there shows that this
  // tap changed nothing.
  EXPECT_EQ(gun()->fireBall, waiting);
  gc()->currentGameState = bh::GAME_PLAYING;

  shoot(-3, 5);
  ASSERT_FALSE(gun()->readyToFire) << "reloading";
  bh::Ref<bh::Ball> reloading = gun()->fireBall;
  command("tap Gun");
  // The count was cleared after the first swap, so a sound here could come only from the two
  // refused taps.
  EXPECT_EQ(heard("audioSwapItem"), 0);
  // After the refused tap the reload still has to finish and bring a ball exactly to the fire
  // position.
  ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire; }, 5));
  EXPECT_EQ(local(gun()->fireBall), kFirePos);
}

TEST_F(Swap, releaseDuringASwapFiresNothing) {
  start(100);
  command("tap Gun");
  // Read once the swap has been started, so the comparison covers the press and release alone.
  int shots = gc()->fireTurnLeft;
  shoot(-3, 5);
  EXPECT_EQ(gc()->fireTurnLeft, shots);
  EXPECT_FALSE(gun()->drawLine->draw) << "a press during a swap cannot aim";
}

TEST_F(Swap, aSpecialBallSwapsToTheWaitingPlaceAndBack) {
  start(100);
  gun()->chooseSpecialBall(bh::SPECIAL_BOOM);
  // Read after the choice, because choosing a special ball changes which ball is loaded.
  bh::Ref<bh::Ball> bomb = gun()->fireBall, waiting = gun()->secondBall;
  ASSERT_TRUE(bomb);
  command("tap Gun");
  // The second tap needs a gun that is ready again, as a tap during a swap is refused; hence the
  // assert before going on.
  ASSERT_TRUE(swapsWith(bomb, waiting));
  command("tap Gun");
  ASSERT_TRUE(swapsWith(waiting, bomb));
  EXPECT_EQ(gun()->fireBall->specialType, bh::SPECIAL_BOOM);
}

TEST_F(Swap, tutorialSwapRunsOutsidePlayAndNeedsBothBalls) {
  start(100);
  bh::Ref<bh::Ball> loaded = gun()->fireBall, waiting = gun()->secondBall;
  gc()->currentGameState = bh::GAME_INTRO;
  // Called directly, because an ordinary tap is refused outside play while the tutorial must still
  // be able to swap.
  gun()->swapBallsForTut();
  EXPECT_TRUE(swapsWith(loaded, waiting));

  // After the swap above the second ball is the one called loaded here. With it gone, the gun
  // holds just the ball called waiting.
  engine().destroy(gun()->secondBall->gameObject());
  frames(1);
  heard("audioSwapItem");
  gun()->swapBallsForTut();
  EXPECT_TRUE(gun()->readyToFire) << "half a queue is left as it is";
  EXPECT_EQ(gun()->fireBall, waiting);
  EXPECT_EQ(heard("audioSwapItem"), 0);
}

TEST_F(Swap, aPressOnTheLoadedBallReachesTheGun) {
  start(100);
  bh::Ref<bh::Ball> loaded = gun()->fireBall, waiting = gun()->secondBall;
  // The press command takes a world point, so the ball's world position is needed here and not the
  // local one used elsewhere.
  Vec2 at = loaded->transform().position().xy();
  command("press " + std::to_string(at.x) + " " + std::to_string(at.y));
  command("release");
  EXPECT_TRUE(swapsWith(loaded, waiting));
}

TEST_F(Swap, aWinDuringASwapStopsIt) {
  start(100);
  command("tap Gun");
  frames(2);
  gc()->win();
  // Twenty frames, about a third of a second, would be enough for a 0.2 s swap to end and make the
  // gun ready, so a swap that kept running would show up.
  frames(20);
  EXPECT_FALSE(gun()->readyToFire) << "the bonus shots own the gun now";
}

}  // namespace
