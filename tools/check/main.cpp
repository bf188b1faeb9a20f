// bubblehatch-check: plays every level with a bot from several seeds and fails on a level
// that is not proven winnable with shots to spare.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>

#include "tools/check/CheckArgs.h"
#include "tools/check/DifficultyChart.h"
#include "tools/check/GamePool.h"
#include "tools/check/LevelReport.h"
#include "tools/check/LevelSample.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

namespace {

bool writeReplay(const std::string& dir, const bh::check::GameResult& game) {
  std::filesystem::path path =
      std::filesystem::path(dir) / (std::to_string(game.job.level) + "-" + std::to_string(game.job.seed) +
                                    (game.job.player == bh::check::Player::bot ? "" : std::string("-") +
                                     bh::check::playerName(game.job.player)) + ".txt");
  std::ofstream out(path);
  for (const std::string& line : game.script) out << line << '\n';
  if (out) return true;
  std::cerr << "check: cannot write the replay " << path.string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bh::check;
  CheckArgs args;
  args.assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string error;
  if (!parseCheckArgs({argc > 0 ? argv + 1 : argv, argv + argc}, &args, &error)) {
    std::cerr << "check: " << error << "\n" << kCheckUsage;
    return 2;
  }
  if (args.help) {
    std::cout << kCheckUsage;
    return 0;
  }
  if (args.sample > 0)
    args.levels = sampleLevels(args.levels, args.sample, args.sampleSeed,
                               [&](int32_t level) { return levelFileIsRound(args.assets, level); });
  std::error_code made;
  if (!args.replayDir.empty() && !std::filesystem::create_directories(args.replayDir, made) && made) {
    std::cerr << "check: cannot make the replay folder " << args.replayDir << ": " << made.message() << "\n";
    return 1;
  }

  if (std::string why; !keepBakedAssets(BUBBLEHATCH_BAKED_DIR, &why))
    std::cerr << "check: " << why << "; the art is drawn and the sounds synthesised instead\n";
  std::vector<GameJob> jobs = gameJobs(args);
  auto begin = std::chrono::steady_clock::now();
  bool written = true;
  std::vector<GameResult> results = playGames(jobs, args.jobs, [&](const GameResult& game) {
    if (args.json) std::cout << jsonLine(game) << std::endl;
    if (!args.replayDir.empty()) written = writeReplay(args.replayDir, game) && written;
  });
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  std::vector<PlayerRun> runs;
  runs.push_back({args.player, {}});
  for (Player player : args.compare) runs.push_back({player, {}});
  for (PlayerRun& run : runs) {
    std::vector<GameResult> mine;
    std::copy_if(results.begin(), results.end(), std::back_inserter(mine),
                 [&](const GameResult& g) { return g.job.player == run.player; });
    ProofRule rule = args.rule;
    rule.judged = rule.judged && run.player == args.player;
    run.levels = summarise(mine, args.seeds, rule);
  }
  const std::vector<LevelSummary>& levels = runs.front().levels;
  std::ostream& verdict = args.json ? std::cerr : std::cout;
  if (!args.json) printTable(std::cout, levels);
  printChapterRates(verdict, runs);
  printVerdict(verdict, levels, args.rule, results.size(), wall, args.jobs);
  if (!args.chart.empty() && !writeDifficultyChart(runs, args.chart, &error)) {
    std::cerr << "check: " << error << "\n";
    written = false;
  }
  bool pass = overallProblem(levels, args.rule).empty() &&
              std::all_of(levels.begin(), levels.end(), [](const LevelSummary& s) { return s.problem.empty(); });
  return pass && written ? 0 : 1;
}
