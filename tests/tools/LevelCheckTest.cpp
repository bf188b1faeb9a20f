// The level checker: the bot, its verdicts and table, and the replays it writes.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/SimRun.h"
#include "platform/app/ChildProcess.h"
#include "tools/check/AimPlanner.h"
#include "tools/check/CheckArgs.h"
#include "tools/check/DifficultyChart.h"
#include "tools/check/GamePool.h"
#include "tools/check/LevelReport.h"
#include "tools/check/LevelSample.h"

namespace {

using namespace bh::check;

// 1: two balls hold a dragon, one shot frees it. 2: the dragon hangs from blockers, which
// no colour clears, beside colours that never make three at once. 3: level 1 with a LIMIT of 2. 4: no dragon.
// 5: one shot, and the biggest group is not the pair that holds the dragon.
std::string fixtures() { return std::string(BUBBLEHATCH_TEST_TOOLS) + "/levels"; }

// Plays the fixture levels from seeds 1 up to the given count, with the seeds of one level side by
// side: levels {1, 2} with 2 seeds give 1/1, 1/2, 2/1, 2/2.
std::vector<GameResult> play(const std::vector<int32_t>& levels, int32_t seeds, Player player = Player::bot) {
  std::vector<GameJob> jobs;
  for (int32_t level : levels)
    for (int32_t s = 1; s <= seeds; ++s) jobs.push_back({fixtures(), level, static_cast<uint32_t>(s), player});
  return playGames(jobs, 3, [](const GameResult&) {});
}

// A line end at the close of the text adds no empty row, so "a\nb\n" gives two rows and the tests
// can ask for an exact count.
std::vector<std::string> rows(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) out.push_back(line);
  return out;
}

}  // namespace

TEST(LevelCheck, eachPlayerWinsOrLosesTheFixturesAsItPlays) {
  // Level 5 tells the players apart: the bot wins it with its one shot, while the greedy player
  // spends that shot on the bigger group and loses. Level 2 cannot be won, so whoever plays it
  // uses three shots.
  struct Case {
    Player player;
    int32_t level;
    bool won;
    int32_t shots;
  };
  // The bot sees that freeing the dragon wins; the greedy player takes the biggest group.
  const std::vector<Case> cases{
      {Player::bot, 1, true, 1},     {Player::bot, 2, false, 3},    {Player::bot, 5, true, 1},
      {Player::greedy, 1, true, 1},  {Player::greedy, 2, false, 3}, {Player::greedy, 5, false, 1},
      {Player::random, 2, false, 3},
  };
  std::vector<GameJob> jobs;
  for (const Case& c : cases) jobs.push_back({fixtures(), c.level, 1, c.player});
  std::vector<GameResult> games = playGames(jobs, 3, [](const GameResult&) {});
  ASSERT_EQ(games.size(), cases.size());
  // Results are matched to cases by position, so playGames must return them in the order of the
  // jobs, whichever game ends first. The player is compared too, to catch a mix-up between equal
  // outcomes.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(playerName(cases[i].player)) + " on level " + std::to_string(cases[i].level));
    EXPECT_TRUE(games[i].failure.empty()) << games[i].failure;
    EXPECT_EQ(games[i].won, cases[i].won);
    EXPECT_EQ(games[i].shotsUsed, cases[i].shots);
    EXPECT_EQ(games[i].job.player, cases[i].player);
  }
  EXPECT_EQ(games[0].limit, 5);
  EXPECT_GE(games[0].stars, 1);
  EXPECT_GT(games[0].score, 0);
}

TEST(LevelCheck, randomAimingDrawsItsAimsFromTheSeedAlone) {
  // Two jobs are alike and the third differs in its seed alone. Level 2 suits this because a
  // random player loses it after three shots, so there are three aims to compare.
  std::vector<GameJob> jobs{{fixtures(), 2, 4, Player::random}, {fixtures(), 2, 4, Player::random},
                            {fixtures(), 2, 5, Player::random}};
  std::vector<GameResult> games = playGames(jobs, 3, [](const GameResult&) {});
  // Keeps the aims and drops the other script lines, so that the comparison rests on the shots.
  auto shots = [](const GameResult& g) {
    std::vector<std::string> out;
    for (const std::string& line : g.script)
      if (line.rfind("shoot ", 0) == 0) out.push_back(line);
    return out;
  };
  std::vector<std::string> first = shots(games[0]);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first, shots(games[1]));
  EXPECT_NE(first, shots(games[2]));
  // The three aims must also differ from one another. A player that drew once and repeated the aim
  // would pass the checks above.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
}

TEST(LevelCheck, theTableNamesEachLevelThatFailsAndWhy) {
  // Four levels from two seeds make 8 games. Levels 1 and 3 are won from both seeds, which gives
  // the 4 wins the rules below are measured against.
  std::vector<GameResult> games = play({1, 2, 3, 4}, 2);
  std::vector<LevelSummary> levels = summarise(games, 2);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0].problem, "");
  EXPECT_EQ(levels[1].problem, "won from 0 of 2 seeds, needs 2");
  // Level 3 is won, but its LIMIT of 2 less the median of 1 leaves a single spare shot.
  EXPECT_EQ(levels[2].problem, "LIMIT 2 leaves 1 shots over the bot's median of 1, needs 2");
  EXPECT_EQ(levels[3].problem, "Levels/4.txt: no dragon to free (seed 1)");

  std::vector<std::string> table;
  {
    std::ostringstream out;
    printTable(out, levels);
    table = rows(out.str());
  }
  // One heading and four levels.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_NE(table[0].find("verdict"), std::string::npos);
  EXPECT_NE(table[1].find("classic"), std::string::npos);
  EXPECT_NE(table[1].find("2/2"), std::string::npos);
  EXPECT_EQ(table[1].substr(table[1].size() - 2), "ok");
  for (size_t i : {2u, 3u, 4u}) EXPECT_EQ(table[i].substr(table[i].size() - 5), "FAILS");

  std::ostringstream verdict;
  printVerdict(verdict, levels, ProofRule{}, games.size(), 1.0, 3);
  EXPECT_NE(verdict.str().find("level 2: won from 0 of 2 seeds"), std::string::npos);
  EXPECT_NE(verdict.str().find("1 of 4 levels pass; 8 games"), std::string::npos);
  // The line on all levels together appears only when that share is missed, and here it is not.
  EXPECT_EQ(verdict.str().find("all levels"), std::string::npos);

  // The rule's flags, against the same games: 4 of the 8 are won.
  struct Rule {
    ProofRule rule;
    std::vector<std::string> problems;
    std::string overall;
  };
  const std::string noDragon = "Levels/4.txt: no dragon to free (seed 1)";
  // The numbers are the share of wins a level needs, the share over all games, and the spare
  // shots; the flag says whether to judge by them. Of 2 seeds, 50% is 1 win and 80% is 1.6,
  // rounded up to 2. A margin of 1 lets level 3 pass. 4 of 8 games meet 50% but not 51%. With the
  // flag false these limits drop out, yet the level without a dragon still fails.
  const std::vector<Rule> rules{
      {{50, 0, 2, true}, {"", "won from 0 of 2 seeds, needs 1", "LIMIT 2 leaves 1 shots over the bot's median of 1, needs 2", noDragon}, ""},
      {{80, 0, 1, true}, {"", "won from 0 of 2 seeds, needs 2", "", noDragon}, ""},
      {{0, 50, 0, true}, {"", "", "", noDragon}, ""},
      {{0, 51, 0, true}, {"", "", "", noDragon}, "won 4 of 8 games (50%), needs 51%"},
      {{80, 90, 2, false}, {"", "", "", noDragon}, ""},
  };
  for (const Rule& r : rules) {
    // The same games are judged again under each rule, so nothing is replayed and a difference can
    // come only from the rule.
    std::vector<LevelSummary> judged = summarise(games, 2, r.rule);
    std::vector<std::string> problems;
    for (const LevelSummary& s : judged) problems.push_back(s.problem);
    EXPECT_EQ(problems, r.problems) << r.rule.levelWins << " " << r.rule.allWins << " " << r.rule.margin;
    EXPECT_EQ(overallProblem(judged, r.rule), r.overall);
  }
  std::ostringstream allGames;
  printVerdict(allGames, summarise(games, 2, rules[3].rule), rules[3].rule, games.size(), 1.0, 3);
  EXPECT_NE(allGames.str().find("all levels: won 4 of 8 games (50%), needs 51%"), std::string::npos);
}

TEST(LevelCheck, winRatesArePrintedPerChapterOfTenForEachPlayer) {
  // The rates need the number of games and the wins, so the games themselves stay at their
  // defaults.
  auto level = [](int32_t n, int32_t games, int32_t wins) {
    LevelSummary s;
    s.level = n;
    s.wins = wins;
    s.games.resize(static_cast<size_t>(games));
    return s;
  };
  // A chapter is (level - 1) / 10, so levels 12 and 20 both fall in chapter 1 and level 31 in
  // chapter 3.
  std::vector<PlayerRun> runs{{Player::bot, {level(1, 4, 4), level(12, 4, 2), level(20, 4, 4), level(31, 4, 2)}},
                              {Player::greedy, {level(1, 4, 2), level(12, 4, 2), level(20, 4, 0), level(31, 4, 0)}}};
  std::vector<ChapterRate> chapters = chapterRates(runs[0].levels);
  // Chapter 2 has no levels here and is left out, so the place in the list is not the chapter
  // number: chapter 3 is at index 2.
  ASSERT_EQ(chapters.size(), 3u);
  EXPECT_EQ(chapters[1].chapter, 1);
  EXPECT_EQ(chapters[1].games, 8);
  EXPECT_EQ(chapters[1].wins, 6);
  EXPECT_EQ(chapters[2].chapter, 3);

  std::ostringstream out;
  printChapterRates(out, runs);
  std::vector<std::string> table = rows(out.str());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_NE(table[0].find("11-20"), std::string::npos);
  EXPECT_NE(table[0].find("31-40"), std::string::npos);
  EXPECT_EQ(table[0].find("21-30"), std::string::npos);
  // The last column leaves out the first chapter: the bot won 2 + 4 + 2 of 12 later games, 67%,
  // where all 16 would give 75%. For the greedy player it is 2 of 12, 17%.
  EXPECT_EQ(table[1], "bot         100%     75%     50%      67%");
  EXPECT_EQ(table[2], "greedy       50%     25%      0%      17%");
}

TEST(LevelCheck, aReplayRunBySimulatorFromTheSameSeedEndsTheSameWay) {
  std::vector<GameJob> jobs{{testsim::testAssets(), 5, 3}};
  GameResult game = playGames(jobs, 1, [](const GameResult&) {}).front();
  ASSERT_TRUE(game.failure.empty()) << game.failure;
  // A single shot would say little about the replay. With more, each shot depends on the board and
  // balls the earlier ones left.
  ASSERT_GT(game.shotsUsed, 1);
  std::string script;
  for (const std::string& line : game.script) script += line + "\n";
  // The replay is judged by its last dump, so the script has to end with one.
  EXPECT_EQ(game.script.back(), "dump");

  // The seed is not taken from the script, so the 3 of the job must be passed again for the same
  // balls to come.
  testsim::Run replay = testsim::run(script, testsim::testAssets(), 3);
  ASSERT_TRUE(replay.ok) << replay.errors;
  // The dump shows state 4 after a won game and 2 after a lost one.
  EXPECT_EQ(replay.last()["currentGameState"].i(), game.won ? 4 : 2);
  EXPECT_EQ(replay.last()["score"].i(), game.score);
  EXPECT_EQ(replay.last()["starCount"].i(), game.stars);
}

TEST(LevelCheck, levelsAreNumbersOrRangesAndBadOnesAreRefused) {
  CheckArgs a;
  std::string error;
  ASSERT_TRUE(parseCheckArgs({"--seeds", "3", "--jobs", "4", "--json", "7", "1-3", "2"}, &a, &error)) << error;
  // Levels keep the order they were given in, and a repeated one counts once: the 2 after 1-3 adds
  // nothing.
  EXPECT_EQ(a.levels, (std::vector<int32_t>{7, 1, 2, 3}));
  EXPECT_EQ(a.seeds, 3);
  EXPECT_EQ(a.jobs, 4);
  EXPECT_TRUE(a.json);
  EXPECT_EQ(a.firstSeed, 1u);
  std::vector<GameJob> jobs = gameJobs(a);
  // Four levels from three seeds. The seed changes fastest, so the first job of level 1, the
  // second level asked for, is at index 3.
  ASSERT_EQ(jobs.size(), 12u);
  EXPECT_EQ(jobs.front().seed, 1u);
  EXPECT_EQ(jobs[2].seed, 3u);
  EXPECT_EQ(jobs[3].level, 1);

  CheckArgs later;
  ASSERT_TRUE(parseCheckArgs({"--first-seed", "101", "--seeds", "10", "4"}, &later, &error)) << error;
  std::vector<uint32_t> seeds;
  for (const GameJob& j : gameJobs(later)) seeds.push_back(j.seed);
  EXPECT_EQ(seeds, (std::vector<uint32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));

  CheckArgs weaker;
  ASSERT_TRUE(parseCheckArgs({"--player", "greedy", "--compare", "random,bot,greedy,random", "--level-wins", "60",
                              "--all-wins", "85", "--margin", "3", "2"},
                             &weaker, &error))
      << error;
  EXPECT_EQ(weaker.player, Player::greedy);
  // The list names random twice, and greedy is already the main player. Both repeats are dropped,
  // so no game is played twice.
  EXPECT_EQ(weaker.compare, (std::vector<Player>{Player::random, Player::bot}));
  EXPECT_FALSE(weaker.rule.judged);
  EXPECT_EQ(weaker.rule.levelWins, 60);
  EXPECT_EQ(weaker.rule.allWins, 85);
  EXPECT_EQ(weaker.rule.margin, 3);
  std::vector<Player> players;
  for (const GameJob& j : gameJobs(weaker)) players.push_back(j.player);
  // Without --seeds there are 5 games for each player: the main player's come first, then those of
  // the compared players in their order.
  EXPECT_EQ(players, (std::vector<Player>{Player::greedy, Player::greedy, Player::greedy, Player::greedy,
                                          Player::greedy, Player::random, Player::random, Player::random,
                                          Player::random, Player::random, Player::bot, Player::bot, Player::bot,
                                          Player::bot, Player::bot}));
  EXPECT_TRUE(a.rule.judged);

  // First seed 4294967295 with 2 seeds is refused because the second would be 2^32, which wraps to
  // 0 in 32 bits. In the pair of "--compare" and "1" the 1 is taken as the value of the flag, so
  // it is not a level.
  const std::vector<std::vector<std::string>> refused{
      {"0"}, {"5-3"}, {"x"}, {"3-"}, {"-4"}, {"--first-seed", "-1", "1"}, {"--first-seed", "7x", "1"},
      {"--first-seed", "4294967295", "--seeds", "2", "1"}, {"--player", "bot,greedy", "1"},
      {"--player", "smart", "1"}, {"--compare", "greedy,", "1"}, {"--compare", "1"},
      {"--level-wins", "101", "1"}, {"--all-wins", "-5", "1"}, {"--margin", "-1", "1"}};
  for (const std::vector<std::string>& bad : refused) {
    CheckArgs b;
    EXPECT_FALSE(parseCheckArgs(bad, &b, &error)) << bad.front() << " " << bad.back();
  }
  CheckArgs last;
  // The same first seed is good for a single game, so the check must be on the last seed used and
  // not on the count alone.
  EXPECT_TRUE(parseCheckArgs({"--first-seed", "4294967295", "--seeds", "1", "1"}, &last, &error)) << error;
  CheckArgs none;
  EXPECT_FALSE(parseCheckArgs({"--seeds", "2"}, &none, &error));
  EXPECT_NE(error.find("no levels"), std::string::npos);
}

TEST(LevelCheck, theSampleKeepsTheFirstLevelsAndTheEarlyRoundOnesAndDrawsTheRest) {
  std::vector<int32_t> all;
  for (int32_t n = 1; n <= 150; ++n) all.push_back(n);
  // Makes every fourth level a round one, so the choice of levels can be tested without level
  // files.
  auto round = [](int32_t level) { return level % 4 == 0; };
  std::vector<int32_t> sample = sampleLevels(all, 15, 7, round);
  ASSERT_EQ(sample.size(), 15u);
  // Levels 1 and 2 are the first ones and 4 to 20 the early round ones. These seven take up places
  // among the 15, so the sample does not grow to fit them.
  for (int32_t always : {1, 2, 4, 8, 12, 16, 20}) EXPECT_NE(std::find(sample.begin(), sample.end(), always), sample.end());
  EXPECT_TRUE(std::is_sorted(sample.begin(), sample.end()));
  // The third argument is the seed of the draw: 7 gives the same sample again and 8 another.
  EXPECT_EQ(sampleLevels(all, 15, 7, round), sample);
  EXPECT_NE(sampleLevels(all, 15, 8, round), sample);
  EXPECT_TRUE(levelFileIsRound(testsim::testAssets(), 4));
  EXPECT_FALSE(levelFileIsRound(testsim::testAssets(), 5));
}

TEST(LevelCheck, theChartShowsShotsStarsAndTheWeakerPlayersChapter) {
  std::vector<LevelSummary> levels(2);
  levels[0].level = 1;
  levels[0].limit = 10;
  levels[0].medianShots = 6;
  levels[0].wins = 4;
  levels[0].threeStarWins = 2;
  levels[1].level = 2;
  levels[1].gameMode = 1;
  levels[1].limit = 10;
  levels[1].medianShots = 2;
  // The copies get 4 games and 1 win each, so the weaker player's rate is 0.25, the height looked
  // at last.
  std::vector<LevelSummary> greedy = levels;
  for (LevelSummary& s : greedy) {
    s.games.resize(4);
    s.wins = 1;
  }
  bh::Image chart = drawDifficultyChart({{Player::bot, levels}, {Player::greedy, greedy}});
  ASSERT_FALSE(chart.empty());
  // The plot is 360 pixels high over a 24-pixel margin; level 1 is the column from x 24.
  auto at = [&](int x, double share) { return chart.pixel(x, 384 - static_cast<int>(share * 360)); };
  // x 28 lies in level 1's column and x 36 in level 2's. A share of 0.02 is row 384 - 7 = 377, low
  // enough to hit both bars, so these two colours serve as the reference below: blue for classic
  // and red for round.
  bh::Color classic = at(28, 0.02), round = at(36, 0.02);
  EXPECT_GT(classic.b, classic.r);
  EXPECT_GT(round.r, round.b);
  // Shots used: level 1's bar reaches 0.6 of the plot, level 2's only 0.2.
  EXPECT_EQ(at(28, 0.55), classic);
  EXPECT_NE(at(36, 0.3), round);
  // Two of level 1's four wins have three stars, which puts its star mark at 0.5, inside the bar.
  // The point at 0.7 is above the bar's end at 0.6.
  bh::Color stars = at(28, 0.5), aboveBar = at(28, 0.7);
  EXPECT_GT(stars.b, stars.g + 0.25f);
  EXPECT_NE(stars, classic);
  EXPECT_NE(aboveBar, classic);
  bh::Color weaker = at(36, 0.25);
  EXPECT_GT(weaker.r, weaker.g + 0.3f);
  EXPECT_GT(weaker.r, weaker.b + 0.3f);
}

// The LIMIT must leave the bot's median game two shots to spare: exactly two is enough.
TEST(LevelCheck, aLimitLeavingExactlyTwoShotsOverTheMedianPasses) {
  struct Case {
    int32_t limit, shots;
    const char* problem;
  };
  const Case cases[] = {
      {9, 7, ""},
      {8, 7, "LIMIT 8 leaves 1 shots over the bot's median of 7, needs 2"},
  };
  for (const Case& c : cases) {
    // Five wins with equal shots: the share of wins is met and the median is plainly that number,
    // so the verdict depends on the LIMIT alone. 9 - 7 leaves the two shots needed, 8 - 7 leaves
    // one.
    std::vector<GameResult> games(5);
    for (uint32_t s = 0; s < games.size(); ++s) {
      games[s].job = {"", 6, s + 1};
      games[s].won = true;
      games[s].shotsUsed = c.shots;
      games[s].limit = c.limit;
    }
    EXPECT_EQ(summarise(games, 5).front().problem, c.problem) << "LIMIT " << c.limit;
  }
}

// The bot frees a round board's dad dragon as the board does: once no other ball is
// linked to it.
TEST(LevelCheck, theBotFreesTheDadDragonWhenNothingElseHoldsOnToIt) {
  struct Case {
    const char* what;
    bool blockerBeside;
    int freed;
  };
  const Case cases[] = {{"the last colours around it cleared", false, 1},
                        {"a blocker still beside it", true, 0}};
  for (const Case& c : cases) {
    bh::HexGrid grid(5, 5, bh::GAME_ROUND, {0.98f, 0.8484f, 0.98f});
    const bh::Vec2i dad{2, 2};
    grid.setKind(dad, bh::KIND_DAD_DRAGON);
    // With the shot's own ball at {1, 3}, these two make a group of three of one colour, the size
    // that clears.
    grid.setKind({1, 1}, bh::KIND_COLOUR_FIRST);
    grid.setKind({1, 2}, bh::KIND_COLOUR_FIRST);
    // A blocker is not cleared by a colour, so it is still linked to the dad dragon after the
    // group has gone.
    if (c.blockerBeside) grid.setKind({2, 3}, bh::KIND_BLOCKER);
    ShotOutcome out = bh::check::AimPlanner::judge(grid, {1, 3}, bh::KIND_COLOUR_FIRST, dad);
    // Three in both cases: the freed dragon is counted on its own and not among the cleared balls.
    EXPECT_EQ(out.cleared, 3) << c.what;
    EXPECT_EQ(out.dragonsFreed, c.freed) << c.what;
    // The dad is the one dragon on this board, so freeing it also frees the last.
    EXPECT_EQ(out.freesLast, c.freed == 1) << c.what;
  }
}

// An assets folder the generator cannot write to is named before any game is played.
TEST(LevelGenerator, anUnwritableAssetsFolderIsNamed) {
  const std::string generator = BUBBLEHATCH_LEVELGEN;
  if (access(generator.c_str(), X_OK) != 0) GTEST_SKIP() << "the level generator is not built: " << generator;
  // mkdtemp writes the name it chose over the X's, so this must be an array that can be changed
  // and not a pointer to a literal.
  char pattern[] = "/tmp/bh-levelgen-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  std::ofstream(root + "/plain-file") << "not a folder";
  // Under a plain file nothing can be made, whoever runs the test.
  const std::string assets = root + "/plain-file/assets";
  bh::ChildProcess gen;
  std::string error;
  ASSERT_TRUE(gen.start(generator, {"--assets", assets, "5"}, &error)) << error;
  int status = 0;
  std::vector<std::string> errors;
  // Waits at most 3000 times 10 ms, about 30 seconds, so a generator that hangs cannot hold up the
  // test run. The status starts at 0, which is not the 1 expected below.
  for (int i = 0; i < 3000 && !gen.finished(&status); ++i) usleep(10000);
  gen.takeLines(&errors);
  EXPECT_EQ(status, 1);
  // A single line shows that the folder was refused before there was progress to report.
  ASSERT_EQ(errors.size(), 1u);
  // Compared as a prefix: the reason after the last colon is left open.
  EXPECT_EQ(errors[0].rfind("levelgen: cannot write the level files in " + assets + "/Levels: ", 0), 0u) << errors[0];
  std::filesystem::remove_all(root);
}
