#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/LevelFileParser.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"

using namespace bh;

namespace {

LevelFile parse(const std::string& text) { return LevelFileParser{}.parse(text); }

}  // namespace

TEST(LevelFileParser, readsKeywordsAndGridRowsInOrder) {
  LevelFile file = parse("MODE 1\nLIMIT 25\n1 2 3\n\n  0 7   8\nLIMIT 30\n");
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(file.mode, GAME_ROUND);
  EXPECT_EQ(file.limit, 30) << "the last LIMIT line counts";
  ASSERT_EQ(file.table.size(), 60u);
  EXPECT_EQ(file.table[0], (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(file.table[1], (std::vector<int>{0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(file.table[2], std::vector<int>(11, 0));
  EXPECT_EQ(file.rowLines, (std::vector<int>{3, 5}));
}

TEST(LevelFileParser, gridLineDetails) {
  struct Case {
    const char* text;
    std::vector<int> row0;
    std::vector<int> row1;
  };
  const std::vector<Case> cases = {
      {"3abc 80 9x\n", {3, 8, 9}, {}},                 // only the first digit of a piece counts
      {"   \n4\n", {}, {4}},                             // a line of blanks is an empty row
      {"MODE 0\r\nLIMIT 9\r\n3 4\r\n5\r\n", {3, 4}, {5}},  // CR-LF without blank lines
      {"1    2\n", {1, 2}, {}},
      {"\xEF\xBB\xBF" "6 7\n", {6, 7}, {}},  // a byte-order mark before the first line
  };
  for (const Case& c : cases) {
    LevelFile file = parse(c.text);
    ASSERT_TRUE(file.ok) << c.text << ": " << file.error;
    auto expectRow = [&](size_t r, const std::vector<int>& want) {
      std::vector<int> full = want;
      full.resize(11, 0);
      EXPECT_EQ(file.table[r], full) << c.text;
    };
    expectRow(0, c.row0);
    expectRow(1, c.row1);
  }
}

TEST(LevelFileParser, keywordValues) {
  struct Case {
    const char* text;
    std::optional<GAME_MODE> mode;
    std::optional<int32_t> limit;
  };
  const std::vector<Case> cases = {
      {"MODE 1\r\n", GAME_ROUND, {}},
      {"MODE  +1 \n", GAME_ROUND, {}},
      {"MODE +0\n", GAME_CLASSIC, {}},
      {"\xEF\xBB\xBF" "MODE 1\r\n", GAME_ROUND, {}},
      {"LIMIT 007\n", {}, 7},
      {"LIMIT 2147483647\n", {}, 2147483647},
  };
  for (const Case& c : cases) {
    LevelFile file = parse(c.text);
    ASSERT_TRUE(file.ok) << c.text << ": " << file.error;
    EXPECT_EQ(file.mode, c.mode) << c.text;
    EXPECT_EQ(file.limit, c.limit) << c.text;
  }
}

TEST(LevelFileParser, malformedFilesStopAtTheOffendingLine) {
  struct Case {
    std::string text;
    int line;
    std::optional<int32_t> limitBefore;
    std::optional<GAME_MODE> modeBefore = {};
  };
  std::string sixtyOneRows;
  for (int i = 0; i < 61; ++i) sixtyOneRows += "1\n";
  const std::vector<Case> cases = {
      {"LIMIT 5\n1 2\n1 x 3\n", 3, {5}},
      {"LIMIT 5\nMODE one\n", 2, {5}},
      {"LIMIT 99999999999\n", 1, {}},
      {"LIMIT 2 5\n", 1, {}},
      {"LIMIT 5\nMODE 2\n", 2, {5}},  // only the two modes the board knows
      {"MODE -1\n", 1, {}},
      {"LIMIT 0\n", 1, {}},  // at least one shot
      {"LIMIT -3\n", 1, {}},
      {"mode 1\n", 1, {}},              // keywords are upper case
      {" MODE 1\n", 1, {}},             // and at the very start
      {"MODE\n", 1, {}},                // no blank after the keyword: a grid line
      {"LIMIT 3\r\n\r\n1\r\n", 2, {3}},  // a blank line of a CR-LF file holds a CR
      {"1 1 1 1 1 1 1 1 1 1 1 1\n", 1, {}},
      {sixtyOneRows, 61, {}},
      {"MODE 1\nLIMIT 4\n1 x\n", 3, 4, GAME_ROUND},
  };
  for (const Case& c : cases) {
    LevelFile file = parse(c.text);
    EXPECT_FALSE(file.ok) << c.text;
    EXPECT_EQ(file.errorLine, c.line) << c.text;
    EXPECT_FALSE(file.error.empty());
    EXPECT_TRUE(file.table.empty()) << "a malformed file builds no grid";
    EXPECT_EQ(file.limit, c.limitBefore) << c.text;
    EXPECT_EQ(file.mode, c.modeBefore) << c.text;
  }
}

TEST(LevelFileParser, emptyTextIsAnEmptyGrid) {
  LevelFile file = parse("");
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.table.size(), 60u);
  EXPECT_FALSE(file.mode);
  EXPECT_FALSE(file.limit);
}

// Files that parse but leave nothing to play are malformed too: the level would be won
// while loading, or never let the gun load, or lose its balls below the bottom border.
TEST(LevelLoad, unplayableFilesAreMalformedAndBuildNoGrid) {
  struct Case {
    int level;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {40, "Levels/40.txt: no dragon to free"},
      {41, "Levels/41.txt: no colour ball for the gun"},
      {42, "Levels/42.txt: no LIMIT line, so no shots"},
      {43, "Levels/43.txt line 25: this row starts below the bottom border"},  // round, row 22
      {44, ""},  // round, row 21: the lowest a round table may reach
  };
  for (const Case& c : cases) {
    auto r = testsim::run("level " + std::to_string(c.level) + "\nwait 3\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    const testjson::Value& d = r.last();
    EXPECT_EQ(d["loadFailure"].s, c.failure) << c.level;
    if (c.failure.empty()) {
      EXPECT_EQ(d["currentGameState"].i(), GAME_PLAYING) << c.level;
      continue;
    }
    EXPECT_EQ(d["grid"].size(), 0u) << c.level;
    EXPECT_EQ(d["currentGameState"].i(), GAME_GETSTART) << c.level << ": nothing to play, nothing won";
  }
}
