// The impact ripple: rings around a landing shot pushed out and back, weaker with
// distance, without touching cells, links or the clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "board/PlayFixture.h"
#include "board/StaticSpriteGame.h"
#include "platform/core/Services.h"

using bh::Vec2;
using bh::Vec3;

namespace {

// Steps between two cells of the grid (odd rows sit half a cell to the right).
int hexSteps(bh::Vec2i a, bh::Vec2i b) {
  // Converts offset coordinates (x is the row, y the column) to slanted axes, where the largest of
  // the three differences is the distance. For (5,5) and (10,5): xa = 5 - 2 = 3, xb = 5 - 5 = 0,
  // so dx = 3, dz = -5, dx + dz = -2, giving 5 steps.
  int xa = a.y - (a.x - (a.x & 1)) / 2, xb = b.y - (b.x - (b.x & 1)) / 2;
  int dx = xa - xb, dz = a.x - b.x;
  return std::max({std::abs(dx), std::abs(dz), std::abs(dx + dz)});
}

class Ripple : public playtest::Play {
 protected:
  /// A colour ball of the kind resting in the cell, as if a shot had just landed there.
  bh::Ball* place(int row, int col, int kind) {
    bh::Ref<bh::Ball> ball = engine().instantiate<bh::Ball>(
        bh::service<bh::StaticSpriteGame>()->ballPrefabs[kind], {0, 0, 0}, 0, board()->container.get());
    bh::Box& home = cell(row, col);
    // Both positions are local to the board's container, so the ball starts at offset zero and any
    // later offset comes from the ripple. boxPair must be set as well, because home() reads the
    // cell through it.
    ball->transform().localPosition = home.transform().localPosition;
    ball->boxPair = &home;
    board()->attach(home, ball.get());
    return ball.get();
  }
  Vec3 home(const bh::Ball& b) { return b.boxPair->transform().localPosition; }
  float offset(const bh::Ball& b) { return distance(b.transform().localPosition, home(b)); }
};

TEST_F(Ripple, ringsWeakenByATenthAndTheFifthGetsTheSinglePrecisionRemainder) {
  start(88);
  place(10, 5, 0);
  board()->startDestroy(cell(10, 5));
  // The two lists run in parallel: forces[i] is the strength for cells[i], and entry 0 is the hit
  // cell itself.
  const auto& cells = board()->listHitBox;
  const auto& forces = board()->listHitForce;
  ASSERT_EQ(cells.size(), forces.size());
  ASSERT_GT(cells.size(), 1u);
  EXPECT_EQ(cells[0].get(), &cell(10, 5));

  // The strengths the walk must reach, step by step in float as the game computes them.
  float ring[6] = {0.5f};
  // Subtracting one step at a time matters, because the comparison below is exact. In float, 0.5f
  // - 5 * 0.1f rounds to 0, while five separate subtractions leave a tiny positive rest.
  for (int k = 1; k < 6; ++k) ring[k] = ring[k - 1] - 0.1f;
  EXPECT_GT(ring[5], 0) << "the fifth ring is still pushed";
  EXPECT_LT(ring[5], 1e-7f);

  std::set<const bh::Box*> listed;
  int inFifth = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    int steps = hexSteps(cells[i]->locationIndex, {10, 5});
    // Must stop the test on failure: ring has entries 0 to 5 only, and steps indexes it on the
    // next line.
    ASSERT_LE(steps, 5) << "nothing beyond the fifth ring";
    EXPECT_EQ(forces[i], ring[steps]) << "entry " << i << " at ring " << steps;
    if (i > 0 && steps < hexSteps(cells[i - 1]->locationIndex, {10, 5})) ADD_FAILURE() << "rings in order";
    inFifth += steps == 5;
    listed.insert(cells[i].get());
  }
  // The converse of the loop above: an occupied cell in rows 0 to 10 within five steps may not be
  // left out. The hit is in row 10, so this covers its own row and those above it.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      if (ballAt(r, c) && hexSteps({r, c}, {10, 5}) <= 5) {
        EXPECT_EQ(listed.count(&cell(r, c)), 1u) << r << "," << c;
      }
  EXPECT_GT(inFifth, 0);
  EXPECT_EQ(hexSteps(cells[static_cast<size_t>(board()->counterHitFBS)]->locationIndex, {10, 5}), 5)
      << "the walk stops at the first entry of the fifth ring";
}

TEST_F(Ripple, aBallIsPushedAwayFromTheHitAndComesBackToItsCell) {
  start(88);
  bh::Ball* shot = place(10, 5, 0);
  Vec3 hit = home(*shot);
  board()->startDestroy(cell(10, 5));
  bh::Ball* near = ballAt(9, 5);
  bh::Ball* far = ballAt(5, 5);
  ASSERT_EQ(hexSteps({5, 5}, {10, 5}), 5);
  // The push distance is a tenth of forceHit, which is the ring's strength plus 1 / distance to
  // the hit. The near ball has about 0.4 + 1.02 = 1.42 and moves 0.142; the far one has little
  // more than its 1 / distance of 0.22 and moves 0.022.
  float expectedNear = near->forceHit / 10, expectedFar = far->forceHit / 10;
  EXPECT_NEAR(near->forceHit, 0.4f + 1 / distance(home(*near), hit), 1e-5);
  EXPECT_NEAR(expectedNear, 0.142f, 0.002f);
  EXPECT_NEAR(far->forceHit, (0.5f - 0.1f - 0.1f - 0.1f - 0.1f - 0.1f) + 1 / distance(home(*far), hit), 1e-5);
  EXPECT_NEAR(expectedFar, 0.022f, 0.003f) << "the fifth ring barely moves";

  double started = now(), nearBack = -1;
  float nearMost = 0, farMost = 0;
  Vec3 outward{};
  stepUntil([&] {
    // Keeps the direction at the moment of greatest displacement, since at the end the ball is
    // home again and has none.
    if (offset(*near) > nearMost) {
      nearMost = offset(*near);
      outward = near->transform().localPosition - home(*near);
    }
    farMost = std::max(farMost, offset(*far));
    // An offset of 0 also holds before the push begins, so the return counts only once the ball
    // has moved. The exact comparison requires the ball to end precisely on its cell.
    if (nearBack < 0 && nearMost > 0 && offset(*near) == 0) nearBack = now() - started;
    return engine().runningSequences(board()) == 0;
  }, 2);
  EXPECT_NEAR(nearMost, expectedNear, 1e-4);
  EXPECT_NEAR(farMost, expectedFar, 1e-4);
  Vec3 away = home(*near) - hit;
  EXPECT_GT(outward.x * away.x + outward.y * away.y, 0) << "pushed away from the hit point";
  // 1 / speed each way, each phase ending on the first frame past it.
  float eachWay = 1 / (near->forceHit * 10);
  EXPECT_GE(nearBack, 2 * eachWay);
  EXPECT_LE(nearBack, 2 * eachWay + 3 * bh::sim::Simulator::kFrame);
  EXPECT_EQ(offset(*near), 0);
  EXPECT_EQ(offset(*far), 0);
  EXPECT_EQ(ballAt(9, 5), near) << "cells and links are untouched";
  EXPECT_FALSE(board()->waitForAnimation.held()) << "a blocker next to a red clears nothing";
}

TEST_F(Ripple, theDadDragonStaysStillButCarriesTheWalkOn) {
  start(89);
  bh::Ball* dad = ballAt(13, 10);
  Vec3 dadAt = dad->transform().position();
  place(13, 9, 4);
  board()->startDestroy(cell(13, 9));
  std::vector<const bh::Box*> cells;
  for (const auto& c : board()->listHitBox) cells.push_back(c.get());
  // The walk runs along the row from the hit. The dragon's cell takes its place in the list and
  // uses up one step of strength, so the cell behind it gets 0.3 and not 0.4.
  EXPECT_EQ(cells, (std::vector<const bh::Box*>{&cell(13, 9), &cell(13, 10), &cell(13, 11), &cell(13, 12)}));
  std::vector<float> forces = board()->listHitForce;
  EXPECT_EQ(forces, (std::vector<float>{0.5f, 0.5f - 0.1f, 0.5f - 0.1f - 0.1f, 0.5f - 0.1f - 0.1f - 0.1f}));
  float beyond = 0;
  stepUntil([&] {
    EXPECT_EQ(dad->transform().position(), dadAt);
    beyond = std::max(beyond, offset(*ballAt(13, 11)));
    // Never satisfied on purpose: stepUntil then runs its full half second, 30 frames, and checks
    // the dragon at each of them.
    return false;
  }, 0.5f);
  EXPECT_GT(beyond, 0.05f) << "the ball past the dragon is pushed";
}

TEST_F(Ripple, aLaterRippleReplacesTheEarlierOneBallByBall) {
  start(88);
  place(10, 4, 0);
  board()->startDestroy(cell(10, 4));
  std::set<bh::Ball*> pushed;
  // Collected before the second hit, which fills the same list anew. Entry 0 is skipped because
  // the hit ball is not pushed by its own ripple.
  for (size_t i = 1; i < board()->listHitBox.size(); ++i) pushed.insert(board()->listHitBox[i]->ballAttached.get());
  frames(3);
  place(10, 6, 0);
  board()->startDestroy(cell(10, 6));
  for (size_t i = 1; i < board()->listHitBox.size(); ++i) pushed.insert(board()->listHitBox[i]->ballAttached.get());
  // Both shots leave the set so that the count below is explicit: the second is the hit ball and
  // runs nothing, the first is added back as the + 1.
  pushed.erase(ballAt(10, 4));
  pushed.erase(ballAt(10, 6));
  EXPECT_EQ(engine().runningSequences(board()), static_cast<int>(pushed.size()) + 1)
      << "one hit sequence a ball (the first shot, reached by the second, runs one too)";
  ASSERT_TRUE(stepUntil([&] { return engine().runningSequences(board()) == 0; }, 2));
  // An exact zero shows that the second ripple returns balls to their cells, not to the displaced
  // spots where it found them three frames into the first.
  for (bh::Ball* b : pushed) EXPECT_EQ(offset(*b), 0);
}

TEST_F(Ripple, aBallThatStartsFallingMidRippleIsLeftWhereItIs) {
  start(88);
  place(10, 5, 0);
  board()->startDestroy(cell(10, 5));
  bh::Ball* cutLoose = ballAt(8, 5);
  frames(4);
  ASSERT_GT(offset(*cutLoose), 0);
  cutLoose->setFalling();
  // World positions are compared because a falling ball leaves the container, after which its
  // local position has another meaning.
  Vec3 whenCut = cutLoose->transform().position();
  frames(2);
  EXPECT_LT(distance(cutLoose->transform().position(), whenCut), 0.5f)
      << "it falls from where the ripple left it, not snapped back to its old cell";
}

}  // namespace
