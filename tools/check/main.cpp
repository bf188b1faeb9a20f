// bubblehatch-check: plays every level with a bot from several seeds and fails on a level
// that is not proven winnable with shots to spare.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/check/CheckArgs.h"
#include "tools/check/DifficultyChart.h"
#include "tools/check/GamePool.h"
#include "tools/check/LevelReport.h"
#include "tools/check/LevelSample.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
// A build that defines the macro keeps its own path; this fallback is relative, so it depends on
// the working directory.
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

namespace {

// Names the file by level and seed, so level 12 with seed 3 goes to 12-3.txt and a second run of
// that pair replaces it.
bool writeReplay(const std::string& dir, const bh::check::GameResult& game) {
  std::filesystem::path path =
      std::filesystem::path(dir) / (std::to_string(game.job.level) + "-" + std::to_string(game.job.seed) + ".txt");
  std::ofstream out(path);
  for (const std::string& line : game.script) out << line << '\n';
  // The stream keeps its failure state, so one test after the loop also covers a file that could
  // not be opened.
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
  // The range skips the program name, and an argc of 0 gives an empty range instead of stepping
  // past the end.
  if (!parseCheckArgs({argc > 0 ? argv + 1 : argv, argv + argc}, &args, &error)) {
    std::cerr << "check: " << error << "\n" << kCheckUsage;
    return 2;
  }
  if (args.help) {
    std::cout << kCheckUsage;
    return 0;
  }
  // The sample replaces the list before the jobs are built; a sample of 0 keeps the levels as
  // given.
  if (args.sample > 0)
    args.levels = sampleLevels(args.levels, args.sample, args.sampleSeed,
                               [&](int32_t level) { return levelFileIsRound(args.assets, level); });
  std::error_code made;
  // create_directories also answers false for a folder that already exists, so only the error code
  // tells a real failure.
  if (!args.replayDir.empty() && !std::filesystem::create_directories(args.replayDir, made) && made) {
    std::cerr << "check: cannot make the replay folder " << args.replayDir << ": " << made.message() << "\n";
    return 1;
  }

  std::vector<GameJob> jobs;
  // Seeds run on from the first: firstSeed 5 with three seeds plays 5, 6 and 7 on each level.
  for (int32_t level : args.levels)
    for (int32_t k = 0; k < args.seeds; ++k) jobs.push_back({args.assets, level, args.firstSeed + static_cast<uint32_t>(k)});
  auto begin = std::chrono::steady_clock::now();
  bool written = true;
  std::vector<GameResult> results = playGames(jobs, args.jobs, [&](const GameResult& game) {
    if (args.json) std::cout << jsonLine(game) << std::endl;
    // writeReplay stands before the && so that a failed replay does not stop the later ones from
    // being written.
    if (!args.replayDir.empty()) written = writeReplay(args.replayDir, game) && written;
  });
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  std::vector<LevelSummary> levels = summarise(results, args.seeds);
  if (!args.json) printTable(std::cout, levels);
  // With JSON the verdict goes to the error stream, which leaves standard output to the game
  // lines.
  printVerdict(args.json ? std::cerr : std::cout, levels, wall, args.jobs);
  if (!args.chart.empty() && !writeDifficultyChart(levels, args.chart, &error)) {
    std::cerr << "check: " << error << "\n";
    written = false;
  }
  bool pass = std::all_of(levels.begin(), levels.end(), [](const LevelSummary& s) { return s.problem.empty(); });
  return pass && written ? 0 : 1;
}
