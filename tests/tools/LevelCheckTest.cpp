// The level checker: the bot, its verdicts and table, and the replays it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/SimRun.h"
#include "tools/check/CheckArgs.h"
#include "tools/check/DifficultyChart.h"
#include "tools/check/GamePool.h"
#include "tools/check/LevelReport.h"
#include "tools/check/LevelSample.h"

namespace {

using namespace bh::check;

// 1: two balls hold a dragon, one shot frees it. 2: the dragon hangs from blockers, which
// no colour clears, beside colours that never make three at once. 3: level 1 with a LIMIT of 2. 4: no dragon.
std::string fixtures() { return std::string(BUBBLEHATCH_TEST_TOOLS) + "/levels"; }

std::vector<GameResult> play(const std::vector<int32_t>& levels, int32_t seeds) {
  std::vector<GameJob> jobs;
  for (int32_t level : levels)
    for (int32_t s = 1; s <= seeds; ++s) jobs.push_back({fixtures(), level, static_cast<uint32_t>(s)});
  return playGames(jobs, 3, [](const GameResult&) {});
}

}  // namespace

TEST(LevelCheck, theBotWinsATrivialLevelInOneShotAndLosesAnUnwinnableOne) {
  std::vector<GameResult> games = play({1, 2}, 1);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_TRUE(games[0].won) << games[0].failure;
  EXPECT_EQ(games[0].shotsUsed, 1);
  EXPECT_EQ(games[0].limit, 5);
  EXPECT_GE(games[0].stars, 1);
  EXPECT_GT(games[0].score, 0);
  EXPECT_FALSE(games[1].won);
  EXPECT_TRUE(games[1].failure.empty()) << games[1].failure;
  EXPECT_EQ(games[1].shotsUsed, 3);
}

TEST(LevelCheck, theTableNamesEachLevelThatFailsAndWhy) {
  std::vector<LevelSummary> levels = summarise(play({1, 2, 3, 4}, 2), 2);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0].problem, "");
  EXPECT_EQ(levels[1].problem, "won from 0 of 2 seeds, needs 2");
  EXPECT_EQ(levels[2].problem, "LIMIT 2 leaves 1 shots over the bot's median of 1, needs 2");
  EXPECT_EQ(levels[3].problem, "Levels/4.txt: no dragon to free (seed 1)");

  std::ostringstream table;
  printTable(table, levels);
  std::vector<std::string> rows;
  std::istringstream lines(table.str());
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_NE(rows[0].find("verdict"), std::string::npos);
  EXPECT_NE(rows[1].find("classic"), std::string::npos);
  EXPECT_NE(rows[1].find("2/2"), std::string::npos);
  EXPECT_EQ(rows[1].substr(rows[1].size() - 2), "ok");
  for (int i : {2, 3, 4}) EXPECT_EQ(rows[static_cast<size_t>(i)].substr(rows[static_cast<size_t>(i)].size() - 5), "FAILS");

  std::ostringstream verdict;
  printVerdict(verdict, levels, 1.0, 3);
  EXPECT_NE(verdict.str().find("level 2: won from 0 of 2 seeds"), std::string::npos);
  EXPECT_NE(verdict.str().find("1 of 4 levels pass"), std::string::npos);
}

TEST(LevelCheck, aReplayRunBySimulatorFromTheSameSeedEndsTheSameWay) {
  std::vector<GameJob> jobs{{testsim::testAssets(), 5, 3}};
  GameResult game = playGames(jobs, 1, [](const GameResult&) {}).front();
  ASSERT_TRUE(game.failure.empty()) << game.failure;
  ASSERT_GT(game.shotsUsed, 1);
  std::string script;
  for (const std::string& line : game.script) script += line + "\n";
  EXPECT_EQ(game.script.back(), "dump");

  testsim::Run replay = testsim::run(script, testsim::testAssets(), 3);
  ASSERT_TRUE(replay.ok) << replay.errors;
  EXPECT_EQ(replay.last()["currentGameState"].i(), game.won ? 4 : 2);
  EXPECT_EQ(replay.last()["score"].i(), game.score);
  EXPECT_EQ(replay.last()["starCount"].i(), game.stars);
}

TEST(LevelCheck, levelsAreNumbersOrRangesAndBadOnesAreRefused) {
  CheckArgs a;
  std::string error;
  ASSERT_TRUE(parseCheckArgs({"--seeds", "3", "--jobs", "4", "--json", "7", "1-3", "2"}, &a, &error)) << error;
  EXPECT_EQ(a.levels, (std::vector<int32_t>{7, 1, 2, 3}));
  EXPECT_EQ(a.seeds, 3);
  EXPECT_EQ(a.jobs, 4);
  EXPECT_TRUE(a.json);
  EXPECT_EQ(a.firstSeed, 1u);
  std::vector<GameJob> jobs = gameJobs(a);
  ASSERT_EQ(jobs.size(), 12u);
  EXPECT_EQ(jobs.front().seed, 1u);
  EXPECT_EQ(jobs[2].seed, 3u);
  EXPECT_EQ(jobs[3].level, 1);

  CheckArgs later;
  ASSERT_TRUE(parseCheckArgs({"--first-seed", "101", "--seeds", "10", "4"}, &later, &error)) << error;
  std::vector<uint32_t> seeds;
  for (const GameJob& j : gameJobs(later)) seeds.push_back(j.seed);
  EXPECT_EQ(seeds, (std::vector<uint32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));

  const std::vector<std::vector<std::string>> refused{
      {"0"}, {"5-3"}, {"x"}, {"3-"}, {"-4"}, {"--first-seed", "-1", "1"}, {"--first-seed", "7x", "1"},
      {"--first-seed", "4294967295", "--seeds", "2", "1"}};
  for (const std::vector<std::string>& bad : refused) {
    CheckArgs b;
    EXPECT_FALSE(parseCheckArgs(bad, &b, &error)) << bad.front() << " " << bad.back();
  }
  CheckArgs last;
  EXPECT_TRUE(parseCheckArgs({"--first-seed", "4294967295", "--seeds", "1", "1"}, &last, &error)) << error;
  CheckArgs none;
  EXPECT_FALSE(parseCheckArgs({"--seeds", "2"}, &none, &error));
  EXPECT_NE(error.find("no levels"), std::string::npos);
}

TEST(LevelCheck, theSampleKeepsTheFirstLevelsAndTheEarlyRoundOnesAndDrawsTheRest) {
  std::vector<int32_t> all;
  for (int32_t n = 1; n <= 150; ++n) all.push_back(n);
  auto round = [](int32_t level) { return level % 4 == 0; };
  std::vector<int32_t> sample = sampleLevels(all, 15, 7, round);
  ASSERT_EQ(sample.size(), 15u);
  for (int32_t always : {1, 2, 4, 8, 12, 16, 20}) EXPECT_NE(std::find(sample.begin(), sample.end(), always), sample.end());
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  EXPECT_EQ(sampleLevels(all, 15, 7, round), sample);
  EXPECT_NE(sampleLevels(all, 15, 8, round), sample);
  EXPECT_TRUE(levelFileIsRound(testsim::testAssets(), 4));
  EXPECT_FALSE(levelFileIsRound(testsim::testAssets(), 5));
}

TEST(LevelCheck, theChartHasAColumnPerLevelColouredByMode) {
  std::vector<LevelSummary> levels(2);
  levels[0].level = 1;
  levels[0].limit = 10;
  levels[0].medianShots = 5;
  levels[1].level = 2;
  levels[1].gameMode = 1;
  levels[1].limit = 10;
  levels[1].medianShots = 2;
  bh::Image chart = drawDifficultyChart(levels);
  ASSERT_FALSE(chart.empty());
  int bottom = chart.height() - 30;
  bh::Color classic = chart.pixel(28, bottom), round = chart.pixel(36, bottom);
  EXPECT_GT(classic.b, classic.r);
  EXPECT_GT(round.r, round.b);
}
