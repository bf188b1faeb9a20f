// The board's grid as plain data: where cells sit, which touch, and the searches the
// clearing rules run over the kinds in them, without an engine. The last suite checks
// the same answers against a board the level scene has built.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/Box.h"
#include "board/HexGrid.h"
#include "board/MatrixCore.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

using bh::BallKind;
using bh::GAME_CLASSIC;
using bh::GAME_ROUND;
using bh::HexGrid;
using bh::Vec2;
using bh::Vec2i;
using Cells = std::vector<Vec2i>;

namespace bh {
// Readable failures for the cell lists below.
static void PrintTo(const Vec2i& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")"; }
// Prints an entry as "(4,5) wave 1". The test library finds these overloads through the namespace
// of the argument, which is why they stand in bh and not in the unnamed namespace.
static void PrintTo(const HexGrid::ClearEntry& e, std::ostream* os) {
  PrintTo(e.cell, os);
  *os << " wave " << e.wave;
}
static void PrintTo(const HexGrid::RippleEntry& e, std::ostream* os) {
  PrintTo(e.cell, os);
  *os << " force " << e.force;
}
}  // namespace bh

namespace {

// The board's default sizes.
constexpr HexGrid::Spacing kSpacing{0.98f, 0.8484f, 0.98f};

// Turns a small number into a colour kind, so that the digit 3 in a drawing and colour(3) in a
// test mean the same kind.
BallKind colour(int n) { return static_cast<BallKind>(bh::KIND_COLOUR_FIRST + n); }

/// A grid drawn row by row: '.' empty, '0'-'4' colours, 'b' baby dragon, 'D' dad dragon,
/// 'x' blocker. Spaces are ignored, so odd rows can be drawn half a cell to the right.
HexGrid drawn(std::vector<std::string> art, bh::GAME_MODE mode = GAME_CLASSIC) {
  // Drops the spaces that only shift odd rows in the drawing, so that the index of a character is
  // its column.
  auto strip = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  // The longest stripped row sets the width. In a shorter row the cells to the right are not set
  // and keep what a new grid holds.
  int width = 0;
  for (const std::string& line : art) width = std::max(width, static_cast<int>(strip(line).size()));
  HexGrid grid(static_cast<int>(art.size()), width, mode, kSpacing);
  for (int r = 0; r < static_cast<int>(art.size()); ++r) {
    std::string line = strip(art[static_cast<size_t>(r)]);
    for (int c = 0; c < static_cast<int>(line.size()); ++c) {
      char ch = line[static_cast<size_t>(c)];
      BallKind kind = ch == '.'   ? bh::KIND_NONE
                      : ch == 'b' ? bh::KIND_BABY_DRAGON
                      : ch == 'D' ? bh::KIND_DAD_DRAGON
                      : ch == 'x' ? bh::KIND_BLOCKER
                                  : colour(ch - '0');
      // A cell is written as row then column, so x is the row and y the column in every Vec2i cell
      // here, unlike in the Vec2 positions. A character that matches none of the marks above is
      // taken as a digit.
      grid.setKind({r, c}, kind);
    }
  }
  return grid;
}

HexGrid full(int rows, int columns, BallKind kind) {
  HexGrid grid(rows, columns, GAME_CLASSIC, kSpacing);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) grid.setKind({r, c}, kind);
  return grid;
}

/// The clear list with each wave in row-major order: the board lists a bomb's ring in
/// the order its circle query finds the cells, and cells at the same distance come out
/// in the order the float noise of their world positions gives them.
std::vector<HexGrid::ClearEntry> byWave(std::vector<HexGrid::ClearEntry> list) {
  // Orders by wave, then row, then column, so two lists that hold the same entries come out equal
  // whatever order they were found in.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.wave != b.wave) return a.wave < b.wave;
    return a.cell.x != b.cell.x ? a.cell.x < b.cell.x : a.cell.y < b.cell.y;
  });
  return list;
}

// Drops the waves for tests that care only about which cells are listed and in what order.
Cells cellsOf(const std::vector<HexGrid::ClearEntry>& entries) {
  Cells cells;
  for (const auto& e : entries) cells.push_back(e.cell);
  return cells;
}

// ---------------------------------------------------------------- positions

TEST(HexGrid, placesCellsWhereTheBoardBuildsThem) {
  // The numbers follow from the spacing. Columns are 0.98 apart, so classic row 0 runs from -5.39
  // to -5.39 + 9.8 = 4.41. Odd rows start 0.49 further right, at -4.9. Rows go down by 0.8484, so
  // row 59 is at 5.9388 - 50.0556 = -44.1168. On the round board cell (13, 10) lies on the origin.
  struct Case {
    bh::GAME_MODE mode;
    int rows, columns;
    Vec2i cell;
    Vec2 at;
  };
  // Classic 60 × 11 and round 36 × 21, the board's sizes in each mode.
  const Case cases[] = {
      {GAME_CLASSIC, 60, 11, {0, 0}, {-5.39f, 5.938799f}},   {GAME_CLASSIC, 60, 11, {0, 10}, {4.41f, 5.938799f}},
      {GAME_CLASSIC, 60, 11, {1, 0}, {-4.9f, 5.090399f}},    {GAME_CLASSIC, 60, 11, {1, 10}, {4.9f, 5.090399f}},
      {GAME_CLASSIC, 60, 11, {59, 0}, {-4.9f, -44.1168f}},   {GAME_ROUND, 36, 21, {0, 0}, {-10.29f, 11.0292f}},
      {GAME_ROUND, 36, 21, {13, 10}, {0, 0}},                {GAME_ROUND, 36, 21, {35, 20}, {9.8f, -18.6648f}},
  };
  for (const Case& c : cases) {
    HexGrid grid(c.rows, c.columns, c.mode, kSpacing);
    Vec2 at = grid.localPosition(c.cell);
    EXPECT_NEAR(at.x, c.at.x, 2e-6f) << c.mode << " (" << c.cell.x << "," << c.cell.y << ")";
    EXPECT_NEAR(at.y, c.at.y, 4e-6f) << c.mode << " (" << c.cell.x << "," << c.cell.y << ")";
  }
}

TEST(HexGrid, cellsWithinARadiusAreListedRowByRowAndStopAtTheEdges) {
  HexGrid grid(60, 11, GAME_CLASSIC, kSpacing);
  // Neighbouring centres are about 0.98 apart and the next ones about 1.70, so a radius of 1.0
  // takes exactly the touching cells. The centre cell is listed at its own place in row order, not
  // first. Halfway between two cells of a row both centres are 0.49 away, which a radius of 0.48
  // just misses. The last two points lie far outside the grid and find nothing.
  struct Case {
    Vec2 at;
    float radius;
    Cells expected;
  } cases[] = {
      // A ball's diameter and a little more: the cell and its six neighbours.
      {grid.localPosition({5, 4}), 1.0f, {{4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 4}, {6, 5}}},
      {grid.localPosition({4, 4}), 1.0f, {{3, 3}, {3, 4}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}}},
      {grid.localPosition({0, 0}), 1.0f, {{0, 0}, {0, 1}, {1, 0}}},
      {grid.localPosition({59, 10}), 0.5f, {{59, 10}}},
      // Between two cells of a row, just short of both centres.
      {(grid.localPosition({2, 2}) + grid.localPosition({2, 3})) * 0.5f, 0.48f, {}},
      {grid.localPosition({0, 0}) + Vec2{-30, 0}, 5, {}},
      {grid.localPosition({0, 0}) + Vec2{0, 30}, 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.cellsWithin(c.at, c.radius), c.expected) << c.at.x << ", " << c.at.y;
  // Far and wide: every cell, in the order they were built.
  Cells all;
  // Row by row from the top, the order in which cellsWithin must list them.
  for (int r = 0; r < 60; ++r)
    for (int col = 0; col < 11; ++col) all.push_back({r, col});
  EXPECT_EQ(grid.cellsWithin(grid.localPosition({30, 5}), 100), all);
}

// ---------------------------------------------------------------- neighbours and rings

TEST(HexGrid, neighboursOfOddAndEvenRowsStopAtTheEdges) {
  // The half-ball shift decides which columns touch in the rows above and below: c - 1 and c for
  // an even row, c and c + 1 for an odd one. So (2,5) touches columns 4 and 5 of row 1, while
  // (3,5) touches columns 5 and 6 of row 2. At an edge the missing cells are left out, not
  // replaced.
  struct Case {
    Vec2i cell;
    Cells around;
  };
  // A 60 × 11 grid: odd rows sit half a ball to the right.
  const Case cases[] = {
      {{2, 5}, {{1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 4}, {3, 5}}},  // even row
      {{3, 5}, {{2, 5}, {2, 6}, {3, 4}, {3, 6}, {4, 5}, {4, 6}}},  // odd row
      {{0, 0}, {{0, 1}, {1, 0}}},                                  // top left corner
      {{0, 10}, {{0, 9}, {1, 9}, {1, 10}}},                        // top right corner
      {{2, 0}, {{1, 0}, {2, 1}, {3, 0}}},                          // even row, left edge
      {{1, 0}, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}},          // odd row, left edge
      {{3, 10}, {{2, 10}, {3, 9}, {4, 10}}},                       // odd row, right edge
      {{2, 10}, {{1, 9}, {1, 10}, {2, 9}, {3, 9}, {3, 10}}},       // even row, right edge
      {{59, 5}, {{58, 5}, {58, 6}, {59, 4}, {59, 6}}},             // bottom row (odd)
  };
  HexGrid grid(60, 11, GAME_CLASSIC, kSpacing);
  for (const Case& c : cases) {
    bh::HexGrid::Neighbours around = grid.neighbours(c.cell);
    // Copied into a plain list so that order counts too: the row above, the cell's own row, then
    // the row below, each from left to right.
    EXPECT_EQ(Cells(around.begin(), around.end()), c.around) << "(" << c.cell.x << "," << c.cell.y << ")";
  }
}

TEST(HexGrid, neighboursAreTheCellsOneBallApartAndOneStepAway) {
  for (bh::GAME_MODE mode : {GAME_CLASSIC, GAME_ROUND}) {
    // Small, because the test compares each cell with all the others; 9 by 7 still has corners,
    // edges and rows of both parities.
    HexGrid grid(9, 7, mode, kSpacing);
    for (int r = 0; r < grid.rows(); ++r)
      for (int c = 0; c < grid.columns(); ++c) {
        Cells touching;
        for (int r2 = 0; r2 < grid.rows(); ++r2)
          for (int c2 = 0; c2 < grid.columns(); ++c2) {
            float d = distance(grid.localPosition({r, c}), grid.localPosition({r2, c2}));
            // The lower bound leaves out the cell itself at distance 0. The upper one takes the
            // diagonal neighbours at about 0.9797 and those in the row at 0.98, and stays well
            // below the second ring at about 1.70.
            if (d > 0.5f && d < 1.0f) {
              touching.push_back({r2, c2});
              EXPECT_EQ(HexGrid::steps({r, c}, {r2, c2}), 1);
            }
          }
        bh::HexGrid::Neighbours around = grid.neighbours({r, c});
        Cells listed(around.begin(), around.end());
        // Sorted to match the row order in which touching was filled, so this check is about which
        // cells are listed and not about their order.
        std::sort(listed.begin(), listed.end(), [](Vec2i a, Vec2i b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        EXPECT_EQ(listed, touching) << mode << " (" << r << "," << c << ")";
      }
  }
}

TEST(HexGrid, ringsListTheCellsAtEachDistanceNearestCentreFirst) {
  HexGrid grid(60, 11, GAME_CLASSIC, kSpacing);
  // The diagonal neighbours are a little nearer than the ones beside it in the row.
  EXPECT_EQ(grid.ring({4, 5}, 1), (Cells{{3, 4}, {3, 5}, {5, 4}, {5, 5}, {4, 4}, {4, 6}}));
  EXPECT_EQ(grid.ring({3, 5}, 1), (Cells{{2, 5}, {2, 6}, {4, 5}, {4, 6}, {3, 4}, {3, 6}}));
  EXPECT_EQ(grid.ring({4, 5}, 0), (Cells{{4, 5}}));
  // Within a ring the distance decides. Straight up or down two rows is 1.6968, one row and one
  // and a half columns is about 1.6973, two rows and one column about 1.9595, and two columns in
  // the row 1.96.
  EXPECT_EQ(grid.ring({4, 5}, 2),
            (Cells{{2, 5}, {6, 5}, {3, 3}, {3, 6}, {5, 3}, {5, 6}, {2, 4}, {2, 6}, {6, 4}, {6, 6}, {4, 3}, {4, 7}}));
  // At a corner the ring keeps the same order and only loses the cells outside the grid.
  EXPECT_EQ(grid.ring({0, 0}, 2), (Cells{{2, 0}, {1, 1}, {2, 1}, {0, 2}}));
  for (int k = 1; k <= 4; ++k) {
    // Row 20, column 5 is at least 4 steps from each edge, so rings up to 4 are whole and have 6
    // cells per step.
    Cells ring = grid.ring({20, 5}, k);
    EXPECT_EQ(ring.size(), static_cast<size_t>(6 * k));
    for (size_t i = 0; i < ring.size(); ++i) {
      EXPECT_EQ(HexGrid::steps(ring[i], {20, 5}), k);
      if (i == 0) continue;
      Vec2 centre = grid.localPosition({20, 5});
      // The margin covers float noise between cells that are equally far from the centre.
      EXPECT_LE(distance(grid.localPosition(ring[i - 1]), centre), distance(grid.localPosition(ring[i]), centre) + 1e-5f);
    }
  }
}

// ---------------------------------------------------------------- impact ripple

TEST(HexGrid, rippleRingsWeakenByATenthAndStopAtTheFifth) {
  // From the centre of a 13 by 13 grid five whole rings fit, so the edges take nothing away and
  // the counts below are exact.
  HexGrid grid = full(13, 13, colour(2));
  grid.setKind({6, 8}, bh::KIND_DAD_DRAGON);
  grid.setKind({5, 5}, bh::KIND_BLOCKER);
  HexGrid::Ripple walk = grid.ripple({6, 6}, 0.5f);
  float ring[6] = {0.5f};
  // Subtracts step by step instead of computing 0.5 - k * 0.1, because the forces are compared for
  // exact equality and rounding depends on the order of the operations.
  for (int k = 1; k < 6; ++k) ring[k] = ring[k - 1] - 0.1f;
  // Five subtractions leave a rounding remainder instead of zero. The test relies on it being
  // positive, as the fifth ring is expected to carry it as its force.
  ASSERT_GT(ring[5], 0);

  ASSERT_FALSE(walk.reached.empty());
  EXPECT_EQ(walk.reached[0], (HexGrid::RippleEntry{{6, 6}, 0.5f}));
  int firstOfFifth = -1, previous = 0;
  for (size_t i = 0; i < walk.reached.size(); ++i) {
    int k = HexGrid::steps(walk.reached[i].cell, {6, 6});
    EXPECT_EQ(walk.reached[i].force, ring[k]) << "entry " << i;
    EXPECT_GE(k, previous) << "rings in order";
    previous = k;
    if (k == 5 && firstOfFifth < 0) firstOfFifth = static_cast<int>(i);
  }
  EXPECT_EQ(previous, 5) << "out to the fifth ring and no further";
  EXPECT_EQ(walk.reached.size(), 1u + 6 + 12 + 18 + 24 + 30) << "every ball of the five rings, dragon and blocker too";
  // stoppedAt is the index of the first entry of the fifth ring, here 1 + 6 + 12 + 18 + 24 = 61. A
  // walk that never gets that far gives the length of its list, as the next test shows.
  EXPECT_EQ(walk.stoppedAt, firstOfFifth);
}

TEST(HexGrid, rippleRunsThroughBallsOnlyAndALoneShotReachesNothing) {
  HexGrid grid = drawn({
      ". . . . . .",
      " . . D 1 . .",
      ". . 0 . . 3",
      " . . . . . .",
  });
  HexGrid::Ripple walk = grid.ripple({2, 2}, 0.5f);
  // Computed by repeated subtraction as well, for the same exact comparison. The dragon at (1,2)
  // touches the shot; the ball at (1,3) is reached only through the dragon.
  float first = 0.5f - 0.1f, second = first - 0.1f;
  EXPECT_EQ(walk.reached, (std::vector<HexGrid::RippleEntry>{{{2, 2}, 0.5f}, {{1, 2}, first}, {{1, 3}, second}}))
      << "through the dad dragon to the ball beyond, not across the empty cells";
  EXPECT_EQ(walk.stoppedAt, 3);
  HexGrid::Ripple alone = grid.ripple({2, 5}, 0.5f);
  EXPECT_EQ(alone.reached.size(), 1u);
  EXPECT_EQ(alone.stoppedAt, 1);
}

// ---------------------------------------------------------------- connectivity

TEST(HexGrid, linksReachRowZeroThroughDiagonalsAndBallsOfEveryKind) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    Cells linked;
    Cells loose;
  };
  // In the first drawing (1,3) is in an odd row and touches (2,3) and (2,4) below it. The ball at
  // (2,4) therefore hangs on, while the one at (2,2) has no neighbour and is loose.
  const Case cases[] = {
      {"a chain of diagonals hangs from row 0; a ball beside an empty cell falls",
       {". . . 1 . . .",
        " . . . 2 . . .",
        ". . 3 . 4 . .",
        " . . . . . . ."},
       {{0, 3}, {1, 3}, {2, 4}},
       {{2, 2}}},
      {"kinds do not matter for the links",
       {"0 . . . . . .",
        " b . . . . . .",
        ". x . . . . .",
        " 2 . . . . 4 ."},
       {{0, 0}, {1, 0}, {2, 1}, {3, 0}},
       {{3, 5}}},
      {"anchors first, column by column, then breadth first from all of them",
       {"1 . . . . 2 .",
        " 3 . . . 4 . .",
        ". . . . . 0 .",
        " . . . . . . ."},
       {{0, 0}, {0, 5}, {1, 0}, {1, 4}, {2, 5}},
       {}},
      {"a cluster whose only row-0 ball is gone falls whole",
       {". . . . . . .",
        " . 1 2 . . . .",
        ". . 3 . . . .",
        " . . . . . . ."},
       {},
       {{1, 1}, {1, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    HexGrid grid = drawn(c.art);
    // Without a dragon cell the anchors of a classic grid are the balls in row 0. The search
    // starts from all of them at once, so the list goes by distance from the anchors and not by
    // branch.
    Cells linked = grid.linkedTo(grid.anchors(std::nullopt));
    EXPECT_EQ(linked, c.linked) << c.what;
    EXPECT_EQ(grid.ballsOutside(linked), c.loose) << c.what;
  }
}

TEST(HexGrid, aRoundBoardHangsFromItsDadDragon) {
  HexGrid grid = drawn(
      {
          ". . . . . . .",
          " . . 1 x . . .",
          ". . . D . . .",
          " . . . 2 . . .",
          ". . . . . . 3",
      },
      GAME_ROUND);
  // The dragon's cell is the single anchor here and comes first in the list; its neighbours follow
  // row by row. The ball at (4,6) touches none of them and is loose.
  Cells linked = grid.linkedTo(grid.anchors(Vec2i{2, 3}));
  EXPECT_EQ(linked, (Cells{{2, 3}, {1, 2}, {1, 3}, {3, 3}}));
  EXPECT_EQ(grid.ballsOutside(linked), (Cells{{4, 6}}));

  // Row 0 anchors nothing on a round board; without its dragon nothing is anchored.
  grid.setKind({0, 0}, colour(1));
  EXPECT_EQ(grid.anchors(std::nullopt), Cells{});
  grid.setKind({2, 3}, bh::KIND_NONE);
  // Naming the cell is not enough: it is empty now, so it anchors nothing.
  EXPECT_EQ(grid.anchors(Vec2i{2, 3}), Cells{});
  // With nothing linked every ball is outside: the colours at (0,0), (1,2), (3,3) and (4,6) and
  // the blocker at (1,3).
  EXPECT_EQ(grid.ballsOutside({}).size(), 5u);
}

TEST(HexGrid, coloursAreListedOnceInTheOrderTheyAreMet) {
  HexGrid grid = drawn({
      "3 b 1 x 3 D 0",
      " 1 . . . . . .",
      ". . . . . . .",
  });
  // Row 0 is met first and gives 3, 1, 0. The dragons and the blocker are no colours, and the
  // second 3 and the 1 in row 1 are already listed.
  EXPECT_EQ(grid.coloursIn(grid.linkedTo(grid.anchors(std::nullopt))), (std::vector<int32_t>{3, 1, 0}));
  EXPECT_TRUE(grid.holdsKind(bh::KIND_DAD_DRAGON));
  EXPECT_FALSE(grid.holdsKind(colour(4)));
  // An empty cell can be asked about: (1,1) has balls beside and above it, while the cells around
  // (2,5) are empty.
  EXPECT_TRUE(grid.touchesBall({1, 1}));
  EXPECT_FALSE(grid.touchesBall({2, 5}));
}

// ---------------------------------------------------------------- clear patterns

TEST(HexGrid, aColourGroupSpreadsThroughItsOwnKindOnlyInWavesOfSteps) {
  HexGrid grid = drawn({
      "2 2 b 2 . .",
      " x 2 . 2 . .",
      "2 . 2 . . 1",
      " . . 2 2 . .",
  });
  // The wave is the number of steps through the group from the hit ball: (0,0), (0,1), (1,1),
  // (2,2), (3,2) and (3,3) form one chain with waves 0 to 5.
  std::vector<HexGrid::ClearEntry> group = grid.sameColourGroup({0, 0});
  // The baby dragon and the blocker cut the group; the 2 beyond them is left.
  EXPECT_EQ(group, (std::vector<HexGrid::ClearEntry>{
                       {{0, 0}, 0}, {{0, 1}, 1}, {{1, 1}, 2}, {{2, 2}, 3}, {{3, 2}, 4}, {{3, 3}, 5}}));
  EXPECT_EQ(cellsOf(grid.sameColourGroup({2, 5})), (Cells{{2, 5}}));
  EXPECT_EQ(cellsOf(grid.sameColourGroup({0, 3})), (Cells{{0, 3}, {1, 3}}));
}

TEST(HexGrid, lightningTakesTheRowAndTheOneAboveColumnByColumn) {
  HexGrid grid = drawn({
      "0 1 . 2",
      " b . x 3",
      "D 4 . .",
  });
  // There is no row above row 0, so only the row itself is taken, without its empty cell.
  EXPECT_EQ(cellsOf(grid.lightningRows({0, 1})), (Cells{{0, 0}, {0, 1}, {0, 3}}));
  std::vector<HexGrid::ClearEntry> two = grid.lightningRows({2, 1});
  // In each column the ball of the hit row comes before the one above it. Column 1 has an empty
  // cell above and column 2 an empty cell in the hit row, so each gives one entry. Kinds don't
  // matter, and all go in wave 0.
  EXPECT_EQ(cellsOf(two), (Cells{{2, 0}, {1, 0}, {2, 1}, {1, 2}, {1, 3}}));
  EXPECT_TRUE(std::all_of(two.begin(), two.end(), [](const auto& e) { return e.wave == 0; }));
}

TEST(HexGrid, aBombTakesTwoRingsOfEveryKindAndAnEmptyInnerRingTakesNoWave) {
  HexGrid packed = full(9, 9, bh::KIND_BLOCKER);
  packed.setKind({4, 4}, colour(0));
  packed.setKind({3, 4}, bh::KIND_BABY_DRAGON);
  std::vector<HexGrid::ClearEntry> all = packed.bombRings({4, 4});
  ASSERT_EQ(all.size(), 1u + 6 + 12);
  EXPECT_EQ(all[0], (HexGrid::ClearEntry{{4, 4}, 0}));
  for (size_t i = 1; i < all.size(); ++i) {
    int k = HexGrid::steps(all[i].cell, {4, 4});
    EXPECT_EQ(all[i].wave, k);
    // The list is the centre, then the 6 cells of ring 1 at indexes 1 to 6, then the 12 of ring 2
    // at 7 to 18. So index 9 must be entry 9 - 7 = 2 of ring 2.
    EXPECT_EQ(all[i].cell, packed.ring({4, 4}, k)[i - (k == 1 ? 1 : 7)]) << "in ring order";
  }

  HexGrid sparse = drawn({
      ". . . . .",
      " . . . . .",
      "3 . 0 . .",
      " . . . . .",
      ". . D . .",
  });
  // All six cells around the hit are empty, so the second ring moves up to wave 1. The dragon two
  // rows down is slightly nearer than the ball two columns to the left and is listed first.
  EXPECT_EQ(sparse.bombRings({2, 2}), (std::vector<HexGrid::ClearEntry>{{{2, 2}, 0}, {{4, 2}, 1}, {{2, 0}, 1}}));
}

// ---------------------------------------------------------------- on a built board

/// A level built by the level scene, and the grid its cells describe. load fails fatally
/// without a board: callers wrap it in ASSERT_NO_FATAL_FAILURE, so no test goes on without one.
class HexGridOnTheBoard : public ::testing::Test {
 protected:
  void load(int level) {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    sim = std::make_unique<bh::sim::Simulator>(options);
    std::string error;
    ASSERT_TRUE(sim->command("level " + std::to_string(level), &error)) << error;
    // The level is given two frames before the board is looked at.
    ASSERT_TRUE(sim->command("frames 2", &error)) << error;
    ASSERT_FALSE(board().boxMatrix.empty()) << "level " << level;
  }
  bh::MatrixCore& board() { return *bh::service<bh::MatrixCore>(); }
  // Copies the live board into plain data. Cells without a ball are left as they are in a new
  // grid, and the copy does not follow later changes, so it shows the board at the moment of the
  // call.
  HexGrid grid() {
    bh::MatrixCore& b = board();
    HexGrid g(b.SUM_ROW, b.SUM_COL, bh::GameController::currentLevel().gameMode,
              {b.xSizeBox, b.ySizeBox, b.sizeOneBall});
    for (const auto& row : b.boxMatrix)
      for (const bh::Ref<bh::Box>& cell : row)
        if (cell->ballAttached) g.setKind(cell->locationIndex, static_cast<BallKind>(cell->ballAttached->ballType));
    return g;
  }
  // The balls the board has listed for destruction, in its own order, with distanceLevelDestroy
  // standing for the wave.
  std::vector<HexGrid::ClearEntry> clearList() {
    std::vector<HexGrid::ClearEntry> list;
    for (const bh::Ref<bh::Ball>& ball : board().listDestroyBall)
      list.push_back({ball->boxPair->locationIndex, ball->distanceLevelDestroy});
    return list;
  }
  // listHitBox and listHitForce are parallel lists, so one index gives a cell and its force.
  // counterHitFBS is what the grid calls stoppedAt.
  HexGrid::Ripple rippleList() {
    HexGrid::Ripple walk{{}, board().counterHitFBS};
    for (size_t i = 0; i < board().listHitBox.size(); ++i)
      walk.reached.push_back({board().listHitBox[i]->locationIndex, board().listHitForce[i]});
    return walk;
  }

  std::unique_ptr<bh::sim::Simulator> sim;
};

TEST_F(HexGridOnTheBoard, cellsSitExactlyWhereTheGridPlacesThemInBothModes) {
  for (int level : {1, 4}) {
    ASSERT_NO_FATAL_FAILURE(load(level));
    HexGrid g = grid();
    for (const auto& row : board().boxMatrix)
      for (const bh::Ref<bh::Box>& cell : row) {
        bh::Vec3 at = cell->transform().localPosition;
        // Compared exactly and not within a margin: the grid has to reproduce the board's float
        // results bit for bit, apart from the sign of zero.
        EXPECT_EQ(g.localPosition(cell->locationIndex), at.xy()) << "level " << level;
      }
  }
}

TEST_F(HexGridOnTheBoard, theConnectivityPassAnchorsTheSameBallsInTheSameOrder) {
  for (int level : {1, 5, 88, 100, 4, 26, 52}) {
    ASSERT_NO_FATAL_FAILURE(load(level));
    HexGrid g = grid();
    // Stays empty when the board has no parentDragon; anchors then gets no dragon cell, as in the
    // classic cases above.
    std::optional<Vec2i> dragon;
    if (board().parentDragon) dragon = board().parentDragon->locationIndex;
    Cells linked = g.linkedTo(g.anchors(dragon));
    size_t loose = g.ballsOutside(linked).size();

    // The return value is compared with the number of loose balls. The call has to come before the
    // reads of notAloneBallList and listBallTypePossible below, which are checked as results of
    // this pass.
    EXPECT_EQ(static_cast<size_t>(board().findAllNotAloneBall()), loose) << "level " << level;
    Cells anchored;
    for (const bh::Ref<bh::Ball>& ball : board().notAloneBallList) anchored.push_back(ball->boxPair->locationIndex);
    EXPECT_EQ(anchored, linked) << "level " << level;
    EXPECT_EQ(board().listBallTypePossible, g.coloursIn(linked)) << "level " << level;
  }
}

TEST_F(HexGridOnTheBoard, clearListsAndRipplesMatchTheBoardsOwn) {
  struct Case {
    int level;
    Vec2i hit;
    bh::SPECIALBALL_TYPE special;
  };
  // A field of blockers cleared as one kind, a colour group around a dad dragon, and a
  // bomb whose rings the board finds by circle queries.
  const Case cases[] = {{88, {9, 5}, bh::SPECIAL_NONE}, {90, {12, 10}, bh::SPECIAL_NONE}, {88, {5, 5}, bh::SPECIAL_BOOM}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(load(c.level));
    bh::Box& hit = *board().boxMatrix[static_cast<size_t>(c.hit.x)][static_cast<size_t>(c.hit.y)];
    ASSERT_TRUE(hit.ballAttached) << "level " << c.level;
    // Set by hand, so that the level's own ball in that cell acts as a bomb or as a plain ball,
    // whichever the case needs.
    hit.ballAttached->specialType = c.special;
    // Taken before startDestroy, so the grid's answers rest on the board as it was when the shot
    // hit.
    HexGrid g = grid();
    board().startDestroy(hit);
    // Only the bomb is sorted before comparing, since the board's order inside a ring may differ
    // from the grid's. A colour group must match entry by entry in the board's own order.
    if (c.special == bh::SPECIAL_BOOM)
      EXPECT_EQ(byWave(clearList()), byWave(g.bombRings(c.hit))) << "level " << c.level;
    else
      EXPECT_EQ(clearList(), g.sameColourGroup(c.hit)) << "level " << c.level;
    // The starting force must be the one the board uses, because the forces of both lists are
    // compared exactly.
    HexGrid::Ripple walk = g.ripple(c.hit, 0.5f);
    EXPECT_EQ(rippleList().reached, walk.reached) << "level " << c.level;
    EXPECT_EQ(rippleList().stoppedAt, walk.stoppedAt) << "level " << c.level;
  }
}

}  // namespace
