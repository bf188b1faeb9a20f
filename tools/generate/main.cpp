// bubblehatch-levelgen: proposes layouts for levels from the difficulty curve, keeps the
// first the bot wins from every seed within the curve's shots, and writes it with a LIMIT
// that leaves the curve's margin over the bot's median.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "platform/app/CommandLine.h"
#include "tools/check/CheckArgs.h"
#include "tools/check/GamePool.h"
#include "tools/check/LevelReport.h"
#include "tools/generate/LevelCurve.h"
#include "tools/generate/LevelDesign.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;
using namespace bh;
using namespace bh::check;
using namespace bh::generate;

namespace {

constexpr const char* kUsage =
    "usage: bubblehatch-levelgen [--assets DIR] [--jobs J] [--seeds N] LEVELS...\n"
    "Writes DIR/Levels/N.txt for each level named (numbers or ranges such as 2-150).\n";

// Attempts tried side by side, and how many rounds of them before the best is taken.
constexpr int32_t kAttemptsAtOnce = 6;
constexpr int32_t kRounds = 4;
// Shots no level reaches: the bot's games are not cut short while a layout is tried.
constexpr int32_t kOpenLimit = 99;

struct Options {
  std::string assets = BUBBLEHATCH_DEFAULT_ASSETS;
  int32_t jobs = 1;
  int32_t seeds = 5;
  std::vector<int32_t> levels;
  /// Where the attempts are written while the bot plays them.
  fs::path scratch;
};

bool parse(int argc, char** argv, Options* o) {
  CommandLine line({argc > 0 ? argv + 1 : argv, argv + argc});
  std::string error;
  while (line.next() && error.empty()) {
    const std::string& a = line.current();
    if (a == "--assets") line.text(&o->assets);
    else if (a == "--jobs") line.integer(1, 1024, &o->jobs);
    else if (a == "--seeds") line.integer(1, 1000, &o->seeds);
    else if (line.isFlag()) line.unknown();
    else addLevels(a, &o->levels, &error);
  }
  if (error.empty()) error = line.error();
  if (error.empty() && o->levels.empty()) error = "no levels to generate";
  if (!error.empty()) std::cerr << "levelgen: " << error << "\n" << kUsage;
  return error.empty();
}

// False with the reason when the file cannot be written.
bool writeLevel(const fs::path& assets, int32_t level, const LevelDesign& design, std::string* why) {
  fs::path file = assets / "Levels" / (std::to_string(level) + ".txt");
  std::error_code failed;
  fs::create_directories(file.parent_path(), failed);
  if (failed) {
    *why = "cannot make the folder " + file.parent_path().string() + ": " + failed.message();
    return false;
  }
  std::ofstream out(file);
  out << levelText(design);
  out.close();
  if (!out) *why = "cannot write " + file.string();
  return static_cast<bool>(out);
}

// Stops the run: without its files the generator has nothing to play or keep.
[[noreturn]] void cannotWrite(const Options& o, const std::string& why) {
  std::cerr << "levelgen: " << why << "\n";
  std::error_code ignored;
  fs::remove_all(o.scratch, ignored);
  std::exit(1);
}

void writeOrStop(const Options& o, const fs::path& assets, int32_t level, const LevelDesign& design) {
  if (std::string why; !writeLevel(assets, level, design, &why)) cannotWrite(o, why);
}

std::vector<GameJob> jobsFor(const fs::path& assets, int32_t level, int32_t seeds) {
  std::vector<GameJob> jobs;
  for (int32_t s = 1; s <= seeds; ++s) jobs.push_back({assets.string(), level, static_cast<uint32_t>(s)});
  return jobs;
}

struct Candidate {
  LevelDesign design;
  LevelSummary summary;
};

// Plays a round of attempts side by side; returns them with what the bot made of them.
std::vector<Candidate> tryRound(const Options& o, int32_t level, int32_t round) {
  std::vector<Candidate> tried;
  std::vector<GameJob> jobs;
  for (int32_t k = 0; k < kAttemptsAtOnce; ++k) {
    Candidate c{designLevel(briefFor(level, round * kAttemptsAtOnce + k)), {}};
    c.design.limit = kOpenLimit;
    fs::path dir = o.scratch / ("attempt" + std::to_string(k));
    writeOrStop(o, dir, level, c.design);
    for (const GameJob& j : jobsFor(dir, level, o.seeds)) jobs.push_back(j);
    tried.push_back(c);
  }
  std::vector<GameResult> results = playGames(jobs, o.jobs, [](const GameResult&) {});
  for (size_t k = 0; k < tried.size(); ++k) {
    std::vector<GameResult> mine(results.begin() + static_cast<std::ptrdiff_t>(k * o.seeds),
                                 results.begin() + static_cast<std::ptrdiff_t>((k + 1) * o.seeds));
    tried[k].summary = summarise(mine, o.seeds).front();
  }
  return tried;
}

// The attempts won from every seed within the curve's most shots, best first: those in
// the curve's band in the order tried (the level's own family first), then the rest,
// longest games first.
std::vector<Candidate> ranked(const std::vector<Candidate>& tried, int32_t level) {
  std::vector<Candidate> inBand, below;
  for (const Candidate& c : tried) {
    const LevelSummary& s = c.summary;
    if (s.wins < static_cast<int32_t>(s.games.size()) || s.medianShots > mostShots(level) || s.medianShots < 3) continue;
    (s.medianShots >= fewestShots(level) ? inBand : below).push_back(c);
  }
  std::stable_sort(below.begin(), below.end(), [](const Candidate& a, const Candidate& b) {
    return a.summary.medianShots > b.summary.medianShots;
  });
  inBand.insert(inBand.end(), below.begin(), below.end());
  return inBand;
}

// The shipped file must pass the checker as it stands: its LIMIT changes the games a
// little (the mascot warns at 10 and 5 shots left), so one found too tight is raised.
LevelSummary settle(const Options& o, int32_t level, LevelDesign& design) {
  LevelSummary s;
  for (int32_t tries = 0; tries < 4; ++tries) {
    writeOrStop(o, o.assets, level, design);
    s = summarise(playGames(jobsFor(o.assets, level, o.seeds), o.jobs, [](const GameResult&) {}), o.seeds).front();
    if (s.problem.empty()) break;
    design.limit += kShotMargin;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, &o)) return 2;
  std::error_code noTemp;
  o.scratch = fs::temp_directory_path(noTemp) / ("bubblehatch-levelgen-" + std::to_string(getpid()));
  // Found out before any game is played, and named.
  fs::path levels = fs::path(o.assets) / "Levels";
  std::error_code failed;
  fs::create_directories(levels, failed);
  if (failed || ::access(levels.c_str(), W_OK) != 0)
    cannotWrite(o, "cannot write the level files in " + levels.string() + ": " +
                       (failed ? failed.message() : std::strerror(errno)));
  int failures = 0;
  for (int32_t level : o.levels) {
    std::optional<LevelDesign> kept;
    LevelSummary s;
    for (int32_t round = 0; round < kRounds && !kept; ++round)
      for (const Candidate& c : ranked(tryRound(o, level, round), level)) {
        LevelDesign design = c.design;
        design.limit = limitFor(level, c.summary.medianShots);
        s = settle(o, level, design);
        if (!s.problem.empty()) continue;
        kept = design;
        break;
      }
    if (!kept) {
      std::cout << "level " << level << ": no layout passed the check within " << kRounds * kAttemptsAtOnce
                << " attempts; the last one tried is written\n";
      failures += 1;
      continue;
    }
    std::cout << "level " << level << ": " << (kept->mode == GAME_ROUND ? "round " : "classic ") << kept->family
              << ", LIMIT " << kept->limit << ", bot median " << s.medianShots << ", won " << s.wins << "/"
              << s.games.size() << std::endl;
  }
  fs::remove_all(o.scratch, failed);
  return failures == 0 ? 0 : 1;
}
