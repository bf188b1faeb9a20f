// A round level played to a win in the simulator: a miss that comes back down, a shot
// that turns an arm of the cluster into the wall, and a clear that frees the dad dragon.
#include <gtest/gtest.h>

#include <string>

#include "board/LockLevelRounded.h"
#include "board/PlayFixture.h"
#include "helpers/Json.h"

using bh::Vec2;

namespace {

class RoundLevel : public playtest::Play {
 protected:
  /// Fires along the line from the gun through p (pressing high up, clear of the goal card).
  void shootThrough(Vec2 p) {
    Vec2 from = gun()->fireBG->transform.position().xy();
    Vec2 at = from + (p - from) * ((6 - from.y) / (p.y - from.y));
    shoot(at.x, at.y);
  }
  /// Waits until the gun holds a fresh ball, then makes it red.
  void reloadRed() {
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire && !board()->waitForAnimation.held(); }, 5));
    loadKind(0);
  }
  testjson::Value dump() { return testjson::parse(sim->dump()); }
};

TEST_F(RoundLevel, isWonOnceNothingTouchesTheDadDragon) {
  start(90);
  bh::LockLevelRounded* wheel = board()->container->getComponent<bh::LockLevelRounded>();
  ASSERT_TRUE(wheel->enabled());

  // A shot past the cluster bounces off the top border and the wall and comes back down.
  loadKind(0);
  shoot(3.5f, 6);
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 4)) << "released at the bottom";
  EXPECT_EQ(dump()["containerRotation"].d(), 0) << "a miss does not turn the wheel";
  EXPECT_EQ(gc()->fireTurnLeft, 5);

  // Red against the tip of the blue arm: it sticks and the wheel turns clockwise, carrying
  // the tip into the left wall, where the border test grinds it away.
  reloadRed();
  bh::Ref<bh::Ball> tip = ballAt(20, 7);
  bh::Ref<bh::Ball> shot = gun()->fireBall;
  shootThrough(cellPoint(20, 7));
  ASSERT_TRUE(stepUntil([&] { return shot && shot->boxPair; }, 3));
  EXPECT_GT(wheel->angle, 16.22f) << "struck low on the left from below: clockwise";
  int score = gc()->score;
  ASSERT_TRUE(stepUntil([&] { return !tip; }, 4)) << "ground away by the wall";
  EXPECT_GE(gc()->score, score + 8);
  testjson::Value turned = dump();
  EXPECT_LT(turned["containerRotation"].d(), -5);
  EXPECT_NEAR(turned["newRot"].d(), -wheel->angle, 1e-3);
  EXPECT_EQ(turned["currentGameState"].i(), bh::GAME_PLAYING);

  // Red into the red ring: the ring clears, the rest of the arm falls, the dragon is free.
  reloadRed();
  ASSERT_NE(ballAt(14, 11), nullptr);
  shootThrough(cellPoint(14, 11));
  ASSERT_TRUE(stepUntil([&] { return ballAt(13, 10) == nullptr; }, 3)) << "the dad dragon leaves its cell";
  EXPECT_EQ(dump()["ballCount"].i(), 0) << "nothing is left on a round board once the dragon is free";
  ASSERT_TRUE(stepUntil([&] { return gc()->currentGameState == bh::GAME_WIN; }, 8)) << "its copy's arrival wins";
  EXPECT_EQ(gc()->targetMissionCount, 1);
  ASSERT_TRUE(stepUntil([&] { return gc()->fireTurnLeft == 0; }, 8)) << "the shots left fly out as bonus balls";
}

}  // namespace
