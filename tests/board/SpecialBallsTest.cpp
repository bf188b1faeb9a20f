// Lightning, bomb and fire balls on the board: what each clears, in which waves, and
// what falls afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "board/LockLevelRounded.h"
#include "board/PlayFixture.h"
#include "board/StaticSpriteGame.h"
#include "level/Compliment.h"
#include "platform/core/Services.h"
#include "platform/physics/RigidBody.h"

using bh::Vec2;

namespace {

// Steps between two cells of the grid (odd rows sit half a cell to the right).
int hexSteps(int r1, int c1, int r2, int c2) {
  // Slides each row back by half its row number, odd rows counting as the even row before them, so
  // that the grid gets two straight axes; the distance is then the largest of the three
  // differences. For (1,5) and (3,5) the slid columns are 5 and 4, so dx is 1, dz is -2, their sum
  // is -1 and the answer is 2.
  int x1 = c1 - (r1 - (r1 & 1)) / 2, x2 = c2 - (r2 - (r2 & 1)) / 2;
  int dx = x1 - x2, dz = r1 - r2;
  return std::max({std::abs(dx), std::abs(dz), std::abs(dx + dz)});
}

// Puts special balls straight into cells, or fires them from the gun, and reads back what the
// clear does. Tests that place a ball call startDestroy on its cell themselves; tests that shoot
// let the game do the rest.
class Special : public playtest::Play {
 protected:
  /// A ball of the special kind from its template, resting in the cell.
  bh::Ball* place(int row, int col, bh::SPECIALBALL_TYPE type) {
    bh::StaticSpriteGame& sprites = *bh::service<bh::StaticSpriteGame>();
    // Every type but lightning gets the bomb's template, so a call with the fire type would fail
    // the check on specialType below.
    const bh::ObjectTemplate& prefab =
        type == bh::SPECIAL_LIGHTNING ? sprites.lightningBallPrefabs : sprites.boomBallPrefabs;
    bh::Ref<bh::Ball> ball = engine().instantiate<bh::Ball>(prefab, {0, 0, 0}, 0, board()->container.get());
    EXPECT_EQ(ball->specialType, type);
    bh::Box& home = cell(row, col);
    // The ball takes the cell's local position and not a world one, so that it sits right on a
    // board whose container is turned, as the round board test needs.
    ball->transform().localPosition = home.transform().localPosition;
    ball->boxPair = &home;
    board()->attach(home, ball.get());
    return ball.get();
  }
  /// Game times at which the score changed, with the points gained.
  std::vector<std::pair<double, int>> scoreGains(float seconds) {
    std::vector<std::pair<double, int>> gains;
    int last = gc()->score;
    // The predicate always returns false, so this runs for the whole time given. Gains within one
    // step merge into one entry: six balls popping together at 8 points read as a single 48.
    // Points scored before the call are left out, as last starts at the current score.
    stepUntil([&] {
      if (gc()->score != last) gains.emplace_back(now(), gc()->score - last);
      last = gc()->score;
      return false;
    }, seconds);
    return gains;
  }
  std::vector<bh::Ref<bh::Ball>> row(int r) {
    // References are kept and not bare pointers, because they turn false once their ball is
    // destroyed. Empty cells are skipped, so the size is the number of balls in the row.
    std::vector<bh::Ref<bh::Ball>> balls;
    for (int c = 0; c < board()->SUM_COL; ++c)
      if (ballAt(r, c)) balls.emplace_back(ballAt(r, c));
    return balls;
  }
  std::vector<int> waves() {
    std::vector<int> w;
    // The list's own order is kept, so comparing with an expected vector also checks that nearer
    // waves are listed first.
    for (const bh::Ref<bh::Ball>& b : board()->listDestroyBall) w.push_back(b->distanceLevelDestroy);
    return w;
  }
  /// Fires along the line from the gun through p (pressing high up, clear of the goal card).
  void shootThrough(Vec2 p) {
    Vec2 from = gun()->fireBG->transform.position().xy();
    // Stretches the line from the gun to p until it reaches y = 6, which keeps the angle. From
    // (0,-6) through (1.5,0) the factor is 12 / 6 = 2 and the press lands at (3,6). p must not be
    // level with the gun, or the divisor is zero.
    Vec2 at = from + (p - from) * ((6 - from.y) / (p.y - from.y));
    shoot(at.x, at.y);
  }
};

TEST_F(Special, lightningClearsItsRowAndTheRowAboveAllAtOnce) {
  start(82);
  std::vector<bh::Ref<bh::Ball>> top = row(0), below = row(3);
  bh::Ref<bh::Ball> dragon = ballAt(1, 2), blocker = ballAt(1, 6);
  bh::Ball* lightning = place(2, 5, bh::SPECIAL_LIGHTNING);
  float height = lightning->transform().position().y;
  int coins = gc()->bonusCoin;
  board()->startDestroy(cell(2, 5));
  EXPECT_EQ(board()->listDestroyBall.size(), 22u) << "rows 1 and 2, the lightning ball included";
  EXPECT_EQ(waves(), std::vector<int>(22, 0));
  EXPECT_TRUE(board()->waitForAnimation.held());

  bh::GameObject* strike = engine().find("Lightning");
  ASSERT_NE(strike, nullptr) << "the strike spans the board at the ball's height";
  EXPECT_NEAR(strike->transform.position().x, 0, 1e-4);
  EXPECT_NEAR(strike->transform.position().y, height + 0.5f, 1e-4);

  double started = now();
  ASSERT_TRUE(stepUntil([&] { return gc()->score != 0; }, 1));
  EXPECT_NEAR(now() - started, 0.2, bh::sim::Simulator::kFrame);
  // Of the 22 listed, the lightning ball gives 1 point and the baby dragon none, which leaves 20
  // balls at 8: 161 in all.
  EXPECT_EQ(gc()->score, 1 + 20 * 8)
      << "20 colour and blocker balls and the lightning ball in one frame, no compliment points";
  EXPECT_FALSE(blocker);
  EXPECT_EQ(dragon->currentBallState, bh::BALL_FALLING) << "a baby dragon is freed, not destroyed";
  for (const auto& b : top) EXPECT_EQ(b->currentBallState, bh::BALL_NORMAL);
  for (const auto& b : below) EXPECT_EQ(b->currentBallState, bh::BALL_FALLING) << "cut loose by the pass";
  EXPECT_FALSE(board()->waitForAnimation.held());
  EXPECT_EQ(gc()->bonusCoin, coins + 1) << "22 cleared: PERFECT";
  EXPECT_EQ(gc()->complimentView->currentType, bh::COMPLIMENT_PERFECT);
}

TEST_F(Special, lightningInRowZeroClearsRowZeroOnly) {
  start(83);
  place(0, 5, bh::SPECIAL_LIGHTNING);
  board()->startDestroy(cell(0, 5));
  for (const bh::Ref<bh::Ball>& b : board()->listDestroyBall) EXPECT_EQ(b->boxPair->locationIndex.x, 0);
  EXPECT_EQ(board()->listDestroyBall.size(), 11u);
  std::vector<bh::Ref<bh::Ball>> second = row(1);
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 1));
  for (const auto& b : second) EXPECT_EQ(b->currentBallState, bh::BALL_FALLING) << "falls, not cleared";
}

TEST_F(Special, roundLightningClearsABandOfTheScreenAcrossTheTurnedRows) {
  start(84);
  bh::LockLevelRounded* wheel = board()->container->getComponent<bh::LockLevelRounded>();
  board()->container->transform.localRotation = wheel->newRot = 90;
  bh::Ball* lightning = place(13, 12, bh::SPECIAL_LIGHTNING);
  // The band is centred half a unit above the ball, as the strike is in the row test, and reaches
  // one unit each way: from 0.5 below the ball to 1.5 above it. The lightning ball itself lies
  // inside.
  float band = lightning->transform().position().y + 0.5f;
  std::set<bh::Ball*> inBand;
  std::set<int> rows;
  for (int r = 0; r < board()->SUM_ROW; ++r)
    for (int c = 0; c < board()->SUM_COL; ++c)
      if (ballAt(r, c) && std::fabs(cellPoint(r, c).y - band) <= 1) {
        inBand.insert(ballAt(r, c));
        rows.insert(r);
      }
  // Both share the lightning's grid row, which a strike by row would clear; here they must outlive
  // it.
  bh::Ref<bh::Ball> sameRowFarSide = ballAt(13, 8), dad = ballAt(13, 10);
  board()->startDestroy(cell(13, 12));
  std::set<bh::Ball*> listed;
  for (const bh::Ref<bh::Ball>& b : board()->listDestroyBall) listed.insert(b.get());
  EXPECT_EQ(listed, inBand);
  EXPECT_GE(rows.size(), 5u) << "turned a quarter, the band runs across the grid rows";
  EXPECT_EQ(listed.count(sameRowFarSide.get()), 0u) << "the lightning's own grid row is not the band";
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 1));
  EXPECT_TRUE(sameRowFarSide);
  EXPECT_TRUE(dad);
}

TEST_F(Special, bombGoesOffInRingsATenthOfASecondApart) {
  start(85);
  place(3, 5, bh::SPECIAL_BOOM);
  // No time passes between placing the bomb and setting it off, so this also marks the start of
  // the clear: the rings should score 0.2, 0.3 and 0.4 s after it.
  double placed = now();
  board()->startDestroy(cell(3, 5));
  std::vector<int> expected(1, 0);
  expected.insert(expected.end(), 6, 1);
  expected.insert(expected.end(), 12, 2);
  EXPECT_EQ(waves(), expected) << "the bomb, the six around it, the twelve two steps out";
  auto gains = scoreGains(1);
  ASSERT_GE(gains.size(), 3u);
  const float frame = bh::sim::Simulator::kFrame;
  EXPECT_NEAR(gains[0].first - placed, 0.2, frame);
  EXPECT_EQ(gains[0].second, 1);
  EXPECT_NEAR(gains[1].first - gains[0].first, 0.1, frame);
  EXPECT_EQ(gains[1].second, 6 * 8);
  EXPECT_NEAR(gains[2].first - gains[1].first, 0.1, frame);
  EXPECT_EQ(gains[2].second, 12 * 8);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 11; ++c) {
      // The list only tells what was chosen; this checks the cells themselves. Up to two steps
      // away they must be empty, and the ring at three steps must still hang there, neither burst
      // nor fallen. Cells further out are not checked.
      int steps = hexSteps(r, c, 3, 5);
      if (steps <= 2) {
        EXPECT_EQ(ballAt(r, c), nullptr) << r << "," << c;
      }
      if (steps == 3) {
        EXPECT_NE(ballAt(r, c), nullptr) << r << "," << c;
      }
    }
}

TEST_F(Special, aBombWithoutNeighboursSetsOffTheOuterRingFirst) {
  start(86);
  place(2, 5, bh::SPECIAL_BOOM);
  board()->startDestroy(cell(2, 5));
  EXPECT_EQ(waves(), (std::vector<int>{0, 1, 1, 1}));
  auto gains = scoreGains(1);
  ASSERT_GE(gains.size(), 2u);
  EXPECT_EQ(gains[0].second, 1);
  EXPECT_EQ(gains[1].second, 3 * 8);
  EXPECT_NEAR(gains[1].first - gains[0].first, 0.1, bh::sim::Simulator::kFrame);
  EXPECT_NE(ballAt(0, 10), nullptr) << "three steps away";
}

TEST_F(Special, aLightningShotFromTheGunClearsTheRowsWhereItLands) {
  start(82);
  gun()->chooseSpecialBall(bh::SPECIAL_LIGHTNING);
  bh::Ref<bh::Ball> shot = gun()->fireBall;
  ASSERT_EQ(shot->specialType, bh::SPECIAL_LIGHTNING);
  shootThrough(cellPoint(3, 5));
  // The reference is tested before boxPair because the ball can be destroyed while this waits. The
  // row is then read at once, as the clear takes the shot along with it.
  ASSERT_TRUE(stepUntil([&] { return shot && shot->boxPair; }, 3));
  int landed = shot->boxPair->locationIndex.x;
  ASSERT_GE(landed, 4);
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 2));
  EXPECT_TRUE(row(landed).empty());
  EXPECT_TRUE(row(landed - 1).empty());
  // Row 2 of this level starts with 10 balls, the others checked here with 11. A shot landing in
  // row 4 clears 4 and 3 and must leave row 2 whole; one landing in row 5 must leave row 3 whole.
  EXPECT_EQ(row(landed - 2).size(), landed - 2 == 2 ? 10u : 11u) << "two rows only";
}

TEST_F(Special, aFireBallBurnsThroughAndDropsWhatItCutOnlyOnceGone) {
  start(87);
  gun()->chooseSpecialBall(bh::SPECIAL_FIRE);
  bh::Ref<bh::Ball> fire = gun()->fireBall;
  ASSERT_EQ(fire->specialType, bh::SPECIAL_FIRE);
  bh::Ref<bh::Ball> cutOff = ballAt(2, 3), beside = ballAt(0, 3);
  std::vector<bh::Ref<bh::Ball>> path{ballAt(2, 4), ballAt(1, 4), ballAt(0, 4), ballAt(0, 5)};
  shootThrough(cellPoint(1, 4));
  EXPECT_TRUE(board()->waitForAnimation.held());
  // An empty reference counts as burned too, so it is the score of 4 * 8 below that proves four
  // balls were really there.
  ASSERT_TRUE(stepUntil([&] { return std::none_of(path.begin(), path.end(), [](auto& b) { return bool(b); }); }, 2))
      << "every ball on its way burns";
  EXPECT_TRUE(fire) << "and it flies on";
  EXPECT_EQ(cutOff->currentBallState, bh::BALL_NORMAL) << "nothing falls while it is still in view";
  EXPECT_EQ(gc()->score, 4 * 8);
  ASSERT_TRUE(stepUntil([&] { return !fire; }, 3)) << "it leaves the view and is destroyed";
  EXPECT_EQ(cutOff->currentBallState, bh::BALL_FALLING);
  EXPECT_EQ(beside->currentBallState, bh::BALL_NORMAL);
  EXPECT_FALSE(board()->waitForAnimation.held());
  EXPECT_LE(board()->listHitBox.size(), 1u) << "no hit ripple";
  EXPECT_TRUE(board()->listDestroyBall.empty()) << "no clear list";
}

TEST_F(Special, aFireBallBouncesOffTheWallsLikeAnyShot) {
  start(20);
  gun()->chooseSpecialBall(bh::SPECIAL_FIRE);
  bh::Ref<bh::Ball> fire = gun()->fireBall;
  Vec2 from = gun()->fireBG->transform.position().xy();
  // Five across for one up is a shallow angle of about 11 degrees, so that the ball meets the side
  // wall before the top.
  shoot(from.x + 5, from.y + 1);
  float rightmost = from.x;
  bool sentBack = false;
  ASSERT_TRUE(stepUntil([&] {
    if (!fire) return true;
    rightmost = std::max(rightmost, fire->transform().position().x);
    sentBack = sentBack || fire->myBody->velocity().x < 0;
    return false;
  }, 4)) << "it leaves the view in the end";
  EXPECT_TRUE(sentBack) << "the right wall sent it back";
  EXPECT_LT(rightmost, 5.39f - 0.4f) << "never into the wall";
  EXPECT_FALSE(board()->waitForAnimation.held());
}

// A fire ball leaves through the top on both boards. Sent back down by a round board's top
// border, it burned on and reached the bottom border as a missed shot: level 76's last
// shot, which frees the dad dragon, was judged lost before the dragon was free.
TEST_F(Special, aFireBallLeavesThroughTheTopAndALastShotWinsOnBothBoards) {
  struct Case {
    int level;
    bh::GAME_STATE after;
  };
  for (const Case& c : {Case{20, bh::GAME_PLAYING}, Case{84, bh::GAME_PLAYING}, Case{76, bh::GAME_WIN}}) {
    SCOPED_TRACE(c.level);
    start(c.level);
    // Two turns left keep the level going after this shot is spent; level 76 keeps its own count,
    // because there the shot has to be the last.
    if (c.after == bh::GAME_PLAYING) gc()->fireTurnLeft = 2;
    gun()->chooseSpecialBall(bh::SPECIAL_FIRE);
    bh::Ref<bh::Ball> fire = gun()->fireBall;
    shoot(gun()->fireBG->transform.position().x, 8);
    bool cameDown = false;
    ASSERT_TRUE(stepUntil([&] {
      if (!fire) return true;
      cameDown = cameDown || fire->myBody->velocity().y < 0;
      return false;
    }, 4)) << "it leaves the view";
    EXPECT_FALSE(cameDown);
    // The result is ignored on purpose: levels 20 and 84 are expected to run out the 3 seconds
    // still playing, and only level 76 stops early with its win.
    stepUntil([&] { return gc()->currentGameState != bh::GAME_PLAYING; }, 3);
    EXPECT_EQ(gc()->currentGameState, c.after);
  }
}

}  // namespace
