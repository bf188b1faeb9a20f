#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelFileParser.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"

using namespace bh;

namespace {

struct Parsed {
  LevelFileParser::Result result;
  std::vector<int> modes, limits;
};

Parsed parse(const std::string& text, int rows = 60, int cols = 11) {
  Parsed p;
  LevelFileParser parser;
  parser.rows = rows;
  parser.columns = cols;
  parser.onMode = [&](int v) { p.modes.push_back(v); };
  parser.onLimit = [&](int v) { p.limits.push_back(v); };
  p.result = parser.parse(text);
  return p;
}

}  // namespace

TEST(LevelFileParser, readsKeywordsAndGridRowsInOrder) {
  Parsed p = parse("MODE 1\nLIMIT 25\n1 2 3\n\n  0 7   8\nLIMIT 30\n");
  ASSERT_TRUE(p.result.ok) << p.result.error;
  EXPECT_EQ(p.modes, std::vector<int>{1});
  EXPECT_EQ(p.limits, (std::vector<int>{25, 30}));
  ASSERT_EQ(p.result.table.size(), 60u);
  EXPECT_EQ(p.result.table[0], (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.result.table[1], (std::vector<int>{0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.result.table[2], std::vector<int>(11, 0));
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
    Parsed p = parse(c.text);
    ASSERT_TRUE(p.result.ok) << c.text << ": " << p.result.error;
    auto expectRow = [&](size_t r, const std::vector<int>& want) {
      std::vector<int> full = want;
      full.resize(11, 0);
      EXPECT_EQ(p.result.table[r], full) << c.text;
    };
    expectRow(0, c.row0);
    expectRow(1, c.row1);
  }
}

TEST(LevelFileParser, keywordValues) {
  struct Case {
    const char* text;
    std::vector<int> modes, limits;
  };
  const std::vector<Case> cases = {
      {"MODE 1\r\n", {1}, {}},
      {"MODE  +1 \n", {1}, {}},
      {"MODE +0\n", {0}, {}},
      {"\xEF\xBB\xBF" "MODE 1\r\n", {1}, {}},
      {"LIMIT 007\n", {}, {7}},
      {"LIMIT 2147483647\n", {}, {2147483647}},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.text);
    ASSERT_TRUE(p.result.ok) << c.text << ": " << p.result.error;
    EXPECT_EQ(p.modes, c.modes) << c.text;
    EXPECT_EQ(p.limits, c.limits) << c.text;
  }
}

TEST(LevelFileParser, malformedFilesStopAtTheOffendingLine) {
  struct Case {
    std::string text;
    int line;
    std::vector<int> limitsBefore;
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
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.text);
    EXPECT_FALSE(p.result.ok) << c.text;
    EXPECT_EQ(p.result.errorLine, c.line) << c.text;
    EXPECT_FALSE(p.result.error.empty());
    EXPECT_TRUE(p.result.table.empty()) << "a malformed file builds no grid";
    EXPECT_EQ(p.limits, c.limitsBefore) << c.text;
  }
}

TEST(LevelFileParser, emptyTextIsAnEmptyGrid) {
  Parsed p = parse("");
  ASSERT_TRUE(p.result.ok);
  EXPECT_EQ(p.result.table.size(), 60u);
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
