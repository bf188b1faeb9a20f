// The layout rules the level set is held to: repeats, near copies, open shapes, round
// outlines and dealt colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/generate/LayoutRules.h"

namespace {

using namespace bh;
using namespace bh::generate;

// A layout from rows of cell codes as a level file writes them ('.' for an empty cell).
LevelLayout layout(int32_t level, GAME_MODE mode, const std::vector<std::string>& rows) {
  LevelLayout l;
  l.level = level;
  l.mode = mode;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      char code = rows[r][c];
      if (code == '.') continue;
      l.cells[{static_cast<int32_t>(r), static_cast<int32_t>(c)}] =
          code == '6' ? CellKind::Dealt : code == '7' ? CellKind::Baby : code == '8' ? CellKind::Dad
          : code == '9' ? CellKind::Blocker : CellKind::Colour;
    }
  return l;
}

const std::vector<std::string> kWall{"12312312312", "3123123123", "23123172312"};

TEST(LayoutRules, aColourSwapIsARepeatAndOneChangedKindIsANearCopy) {
  LevelLayout a = layout(1, GAME_CLASSIC, kWall);
  LevelLayout swapped = layout(2, GAME_CLASSIC, {"32132132132", "1321321321", "32132173213"});
  LevelLayout blocker = layout(3, GAME_CLASSIC, {"12312312312", "3123123123", "23123179312"});
  LevelLayout round = layout(4, GAME_ROUND, kWall);
  LayoutFigures f = measureLayouts({a, swapped, blocker, round});
  ASSERT_EQ(f.repeats.size(), 1u);
  EXPECT_EQ(f.repeats[0], std::make_pair(1, 2));
  // 31 of 32 cells hold the same kind: a near copy of both, not a repeat.
  EXPECT_EQ(f.nearPairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}}));
  EXPECT_EQ(sharedShare(a, round), 0.0);
  std::vector<std::string> broken = brokenLayoutRules(f);
  ASSERT_FALSE(broken.empty());
  EXPECT_EQ(broken[0], "levels 1 and 2 have the same layout");
}

TEST(LayoutRules, aShapeIsOpenWhenItFillsUnderFourFifthsOfItsRows) {
  struct Case {
    std::vector<std::string> rows;
    bool open;
  };
  const Case cases[] = {
      {kWall, false},
      // A ceiling with one chain: 11 + 2 + 1 + 2 of 53 cells.
      {{"11111111111", ".....1", ".....7", ".....1", ".....1"}, true},
      // A wall missing two balls a row is still a wall: 27 of 32.
      {{"1111111111.", "1111.11111", "11111111.1"}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filledShare(layout(1, GAME_CLASSIC, c.rows)) < kOpenShare, c.open) << c.rows[0];
}

TEST(LayoutRules, aRoundOutlineAndItsMirrorImageCountOnce) {
  // The dad dragon stands at row 7, column 5, on an odd row.
  std::vector<std::string> left(8, ""), right(8, ""), other(8, "");
  left[7] = "...118";
  right[7] = ".....811";
  other[7] = ".....8";
  other[6] = ".....11";
  LayoutFigures f = measureLayouts({layout(1, GAME_ROUND, left), layout(2, GAME_ROUND, right), layout(3, GAME_ROUND, other)});
  EXPECT_EQ(f.round, 3);
  EXPECT_EQ(f.roundOutlines, 2);
  EXPECT_NE(brokenLayoutRules(f), std::vector<std::string>{});
}

TEST(LayoutRules, theSetFailsOnTooManyNearCopiesOrDealtLevelsOrTooFewOpenShapes) {
  LayoutFigures f;
  f.levels = f.classic = 30;
  f.openClassic = 10;
  EXPECT_TRUE(brokenLayoutRules(f).empty());
  LayoutFigures closed = f;
  closed.openClassic = 9;
  LayoutFigures near = f;
  near.nearPairs.assign(kMostNearPairs + 1, {1, 2});
  LayoutFigures dealt = f;
  dealt.dealtLevels = kMostDealtLevels + 1;
  EXPECT_EQ(brokenLayoutRules(closed), std::vector<std::string>{"9 of 30 classic levels are open shapes, at least a third must be"});
  EXPECT_EQ(brokenLayoutRules(near), std::vector<std::string>{"16 pairs of levels share 90 % of their cells, at most 15 may"});
  EXPECT_EQ(brokenLayoutRules(dealt), std::vector<std::string>{"16 levels deal their colours at random, at most 15 may"});
}

}  // namespace
