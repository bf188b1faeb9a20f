/*
 * Loads levels in the simulator and checks the state each one opens with: board height, grid
 * cells, shots, goals, colours in play and what happens when the level file is unusable. Most
 * tests run a short script, dump the state as JSON and compare it with the numbers expected for
 * that level. Where the opening movement matters, one dump is taken after the first frame and
 * another once the level is ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/MatrixCore.h"
#include "content/Layout.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiText.h"

using testjson::Value;
using testsim::run;

namespace {

double lowestBallY(const Value& dump) {
  // An empty grid gives back 1e9, which fails a height check instead of passing it by accident.
  double lowest = 1e9;
  for (const Value& b : dump["grid"].a) lowest = std::min(lowest, b["y"].d());
  return lowest;
}

// Gives null when no ball has that row and column. The pointer leads into the dump, which must
// outlive it.
const Value* cellAt(const Value& dump, int row, int col) {
  for (const Value& b : dump["grid"].a)
    if (b["row"].i() == row && b["col"].i() == col) return &b;
  return nullptr;
}

}  // namespace

TEST(LevelStart, classicBoardStartsLowAndRisesToHomeHeight) {
  auto r = run("level 2\nframes 1\ndump\nuntil ready\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& first = r.dumps[0];
  EXPECT_EQ(first["currentGameState"].i(), bh::GAME_GETSTART);
  EXPECT_EQ(first["currentMatrixState"].i(), bh::MATRIX_UPDATE);
  EXPECT_NEAR(first["boardPosition"][1].d(), -26.3, 0.2) << "starts 10 below home";
  const Value& ready = r.dumps[1];
  EXPECT_EQ(ready["currentGameState"].i(), bh::GAME_PLAYING);
  EXPECT_EQ(ready["currentMatrixState"].i(), bh::MATRIX_COMPLETED_UPDATE);
  EXPECT_NEAR(ready["boardPosition"][0].d(), 0, 1e-6);
  EXPECT_NEAR(ready["boardPosition"][1].d(), -16.3, 0.01);
  EXPECT_EQ(ready["fireTurnLeft"].i(), 20);
  EXPECT_EQ(ready["ballCount"].i(), 14);
  EXPECT_EQ(ready["targetMission"].i(), 2);
  EXPECT_EQ(ready["targetMissionCount"].i(), 0);
  EXPECT_EQ(ready["sumItemCurr"].i(), 14);
  EXPECT_EQ(ready["scoreTargetList"][0].i(), 84);
  EXPECT_EQ(ready["scoreTargetList"][1].i(), 254);
  EXPECT_EQ(ready["scoreTargetList"][2].i(), 410);
  std::vector<int> colours;
  for (const Value& k : ready["listBallTypePossible"].a) colours.push_back(k.i());
  EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 4}));
  const Value* dragon = cellAt(ready, 1, 0);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ((*dragon)["ballType"].i(), 5);
  EXPECT_EQ((*cellAt(ready, 1, 1))["ballType"].i(), 7);
  // Row 0, column 0 sits at the grid origin inside the container.
  const Value* corner = cellAt(ready, 0, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_NEAR((*corner)["x"].d(), -5.39, 1e-3);
  // The ball's height in the container, the container's offset in the board and the board's home
  // height add up to the world y.
  EXPECT_NEAR((*corner)["y"].d(), 5.938799 + bh::layout::kContainerInBoard.y - 16.3, 0.01);
  // Balls are 0.98 apart, so column 10 of an odd row is at -5.39 + 10 * 0.98 + 0.49 = 4.9.
  EXPECT_NEAR((*cellAt(ready, 1, 10))["x"].d(), 4.9, 1e-3) << "odd rows shift half a ball";
}

TEST(LevelStart, tallBoardRisesUntilItsLowestBallIsAtMinusTwo) {
  auto r = run("level 3\nuntil ready\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_NEAR(lowestBallY(r.last()), -2.0, 0.02);
  // Resting above -16.3, the home height of level 2, shows that the lowest ball decided where the
  // board stopped.
  EXPECT_GT(r.last()["boardPosition"][1].d(), -16.3);
  EXPECT_EQ(r.last()["fireTurnLeft"].i(), 30) << "a LIMIT line before the grid counts";
}

TEST(LevelStart, roundLevelGridAroundTheDadDragon) {
  auto r = run("level 4\nframes 1\ndump\nuntil ready\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& d = r.last();
  EXPECT_EQ(d["gameMode"].i(), bh::GAME_ROUND);
  EXPECT_EQ(d["SUM_ROW"].i(), 36);
  EXPECT_EQ(d["SUM_COL"].i(), 21);
  // Read from the dump after one frame, when the classic board of level 2 is still in
  // MATRIX_UPDATE.
  EXPECT_EQ(r.dumps[0]["currentMatrixState"].i(), bh::MATRIX_COMPLETED_UPDATE) << "round boards never scroll";
  EXPECT_NEAR(d["boardPosition"][0].d(), -0.2450001, 1e-5);
  EXPECT_NEAR(d["boardPosition"][1].d(), -16.3, 1e-4);
  const Value* dad = cellAt(d, 13, 10);
  ASSERT_NE(dad, nullptr);
  EXPECT_EQ((*dad)["ballType"].i(), 6);
  // This x is the board's own, and the y below adds only the container's offset, so cell 13, 10
  // lies at the container's origin.
  EXPECT_NEAR((*dad)["x"].d(), -0.245, 1e-4);
  EXPECT_NEAR((*dad)["y"].d(), bh::layout::kContainerInBoard.y - 16.3, 1e-3);
  EXPECT_EQ(d["targetMission"].i(), 1) << "table rows past 29 are outside the round window";
  EXPECT_EQ(d["ballCount"].i(), 7);
  for (const Value& b : d["grid"].a) EXPECT_GE(b["row"].i(), 6);
}

TEST(LevelStart, randomCellsListExactlyTheColoursDrawn) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto r = run("level 5\nuntil ready\ndump\n", testsim::testAssets(), seed);
    ASSERT_TRUE(r.ok) << r.errors;
    std::vector<int> seen;
    for (const Value& b : r.last()["grid"].a) {
      int k = b["ballType"].i();
      // Kinds above 4 are not colours, like the dragon's 5 in level 2. Each colour is kept where
      // it first appears, so the comparison below fixes the order too and rejects duplicates:
      // cells 3, 0, 3, 1 give 3, 0, 1.
      if (k <= 4 && std::find(seen.begin(), seen.end(), k) == seen.end()) seen.push_back(k);
    }
    std::vector<int> listed;
    for (const Value& k : r.last()["listBallTypePossible"].a) listed.push_back(k.i());
    EXPECT_EQ(listed, seen) << "seed " << seed;
  }
}

TEST(LevelStart, levelsPastTheLastFileWrapIntoTheUpperRange) {
  bh::Engine engine = bh::makeEngine();
  auto* board = engine.createObject("board")->addComponent<bh::MatrixCore>();
  // Up to 150 the file has the level's own number. Beyond that, files 61 to 150 repeat in rounds
  // of 90: 61 + (level - 151) % 90, so 200 gives 61 + 49 = 110 and 1000 gives 61 + 39 = 100.
  const std::vector<std::pair<int, int>> cases = {{1, 1},     {150, 150}, {151, 61}, {152, 62},
                                                  {200, 110}, {240, 150}, {241, 61}, {300, 120},
                                                  {331, 61},  {1000, 100}};
  for (auto [level, file] : cases) EXPECT_EQ(board->fileNumberForLevel(level), file) << level;
  // A real load has to follow the same mapping, not just the function that computes it.
  auto r = run("level 151\nuntil ready\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["levelFile"].i(), 61);
  EXPECT_EQ(r.last()["fireTurnLeft"].i(), 6);
}

TEST(LevelStart, crlfFileParses) {
  // A reader that splits on line feeds alone keeps a carriage return at the end of each line; it
  // must not upset the values.
  auto r = run("level 8\nuntil ready\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["fireTurnLeft"].i(), 9);
  EXPECT_EQ(r.last()["ballCount"].i(), 5);
}

TEST(LevelStart, missingOrMalformedFileBuildsNoGridAndSaysSo) {
  for (int level : {7, 6}) {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    // The test owns the simulator because the controller, its label and the engine's log are
    // looked at after the script has ended.
    bh::sim::Simulator sim(options);
    auto r = testsim::run(sim, "level " + std::to_string(level) + "\nwait 2\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    const Value& d = r.last();
    EXPECT_EQ(d["grid"].size(), 0u);
    EXPECT_EQ(d["currentGameState"].i(), bh::GAME_GETSTART) << "nothing to play";
    EXPECT_FALSE(d["loadFailure"].s.empty());
    auto* gc = bh::maybeService<bh::GameController>();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->txtLevelProblem);
    EXPECT_TRUE(gc->txtLevelProblem->gameObject()->activeInHierarchy());
    const auto& log = sim.engine().logLines();
    bool named = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find("Levels/" + std::to_string(level) + ".txt") != std::string::npos;
    });
    EXPECT_TRUE(named) << "the log names the file";
    if (level == 6) {
      EXPECT_EQ(d["fireTurnLeft"].i(), 17) << "lines before the fault took effect";
      bool line = std::any_of(log.begin(), log.end(),
                              [](const std::string& l) { return l.find("line 4") != std::string::npos; });
      EXPECT_TRUE(line);
    }
  }
}
