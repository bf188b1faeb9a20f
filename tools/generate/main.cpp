// bubblehatch-levelgen: lays out levels from the chapter plan and the shape library, keeps
// the first layout the bot wins on the tuning seeds that repeats no other level, and writes
// it with a LIMIT over the bot's hard games. --layouts measures the level set instead and
// fails when it breaks a layout rule. Tuning seeds are the generator's own: proofs play others.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
#include "tools/generate/ContactSheet.h"
#include "tools/generate/LayoutRules.h"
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
    "usage: bubblehatch-levelgen [--assets DIR] [--jobs J] [--seeds N] [--skip K] LEVELS...\n"
    "       bubblehatch-levelgen [--assets DIR] --layouts\n"
    "       bubblehatch-levelgen --sheet OUT.png --shots DIR LEVELS...\n"
    "Writes DIR/Levels/N.txt for each level named (numbers or ranges such as 2-150), tuned\n"
    "on seeds 1 to N (10 unless told), passing over the first K attempts; --layouts checks the layout rules of DIR/Levels;\n"
    "--sheet tiles the screenshots DIR/N.png of the levels into one contact sheet.\n";

// Attempts tried side by side, and how many rounds of them before the level is given up.
constexpr int32_t kAttemptsAtOnce = 6;
constexpr int32_t kRounds = 5;
// Shots no level reaches: the bot's games are not cut short while a layout is tried.
constexpr int32_t kOpenLimit = 99;
// Layouts that pass taken to the stars' test, at most.
constexpr size_t kChoices = 4;

struct Options {
  std::string assets = BUBBLEHATCH_DEFAULT_ASSETS;
  int32_t jobs = 1;
  int32_t seeds = 10;
  /// Attempts to pass over: another layout for a level whose first one is not wanted.
  int32_t skip = 0;
  bool layouts = false;
  std::string sheet, shots;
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
    else if (a == "--skip") line.integer(0, 1000, &o->skip);
    else if (a == "--layouts") o->layouts = true;
    else if (a == "--sheet") line.text(&o->sheet);
    else if (a == "--shots") line.text(&o->shots);
    else if (line.isFlag()) line.unknown();
    else addLevels(a, &o->levels, &error);
  }
  if (error.empty()) error = line.error();
  if (error.empty() && o->levels.empty() && !o->layouts) error = "no levels to generate";
  if (!error.empty()) std::cerr << "levelgen: " << error << "\n" << kUsage;
  return error.empty();
}

int checkLayouts(const Options& o) {
  std::string error;
  std::vector<LevelLayout> layouts = readLayouts(o.assets, &error);
  if (!error.empty() || layouts.empty()) {
    std::cerr << "levelgen: " << (error.empty() ? "no level files in " + o.assets + "/Levels" : error) << "\n";
    return 1;
  }
  LayoutFigures f = measureLayouts(layouts);
  std::cout << f.levels << " levels: " << f.repeats.size() << " repeated layouts, " << f.nearPairs.size()
            << " pairs sharing 90 % of their cells, " << f.roundOutlines << " outlines among " << f.round
            << " round levels, " << f.openClassic << " of " << f.classic << " classic levels open, " << f.dealtLevels
            << " levels dealt at random\n";
  for (auto [a, b] : f.nearPairs) std::cout << "  near: " << a << " and " << b << "\n";
  std::vector<std::string> broken = brokenLayoutRules(f);
  for (const std::string& b : broken) std::cout << "FAILS: " << b << "\n";
  return broken.empty() ? 0 : 1;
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

LevelLayout layoutOf(int32_t level, const LevelDesign& d) {
  LevelLayout l;
  l.level = level;
  l.mode = d.mode;
  std::string text = levelText(d), error;
  fs::path scratch = fs::temp_directory_path() / ("bubblehatch-layout-" + std::to_string(getpid()));
  // A file that cannot be written reads back as no layout, which repeats none.
  std::string unwritten;
  writeLevel(scratch, 1, d, &unwritten);
  std::vector<LevelLayout> read = readLayouts(scratch.string(), &error);
  fs::remove_all(scratch);
  if (!read.empty()) l.cells = read.front().cells;
  return l;
}

// Whether the layout stays clear of every other level's: no repeat, no 90 % match.
bool distinct(const LevelLayout& mine, const std::vector<LevelLayout>& others) {
  return std::none_of(others.begin(), others.end(), [&](const LevelLayout& o) {
    return o.level != mine.level && sharedShare(mine, o) >= kNearShare;
  });
}

struct Candidate {
  DesignBrief brief;
  LevelDesign design;
  LevelSummary summary;
};

std::vector<Candidate> tryRound(const Options& o, int32_t level, int32_t round) {
  std::vector<Candidate> tried;
  std::vector<GameJob> jobs;
  for (int32_t k = 0; k < kAttemptsAtOnce; ++k) {
    DesignBrief brief = briefFor(level, o.skip + round * kAttemptsAtOnce + k);
    Candidate c{brief, designLevel(brief), {}};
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

// Won on nine in ten tuning seeds and like no other level; `inBand` asks for the curve's shots too.
bool acceptable(const Candidate& c, int32_t level, int32_t seeds, const std::vector<LevelLayout>& others, bool inBand) {
  const LevelSummary& s = c.summary;
  for (const GameResult& g : s.games)
    if (!g.failure.empty()) return false;
  if (inBand && (s.medianShots < fewestShots(level) || s.medianShots > mostShots(level))) return false;
  LevelLayout mine = layoutOf(level, c.design);
  // A board of a handful of balls, or one shot, is no level, whatever the plan asked.
  if (level > 10 && static_cast<int32_t>(mine.cells.size()) < (c.design.mode == GAME_ROUND ? 24 : 30)) return false;
  return s.wins >= seeds - seeds / 10 && s.medianShots >= (level > 10 ? 3 : 2) && distinct(mine, others);
}

// A loss under the open LIMIT says the layout is hard, not how many shots a win takes.
std::vector<int32_t> winningShots(const LevelSummary& s) {
  std::vector<int32_t> shots;
  for (const GameResult& g : s.games)
    if (g.won) shots.push_back(g.shotsUsed);
  return shots;
}

struct Settled {
  LevelDesign design;
  LevelSummary summary;
  double threeStarShare = 1;
};

// The shipped file must keep to its own proof on the tuning seeds: nine in ten won and
// two shots over the median. Its LIMIT changes the games a little (the mascot warns at
// 10 and 5 shots left), so a LIMIT found too tight is raised.
double threeStarShareOf(const LevelSummary& s) {
  int32_t three = 0;
  for (const GameResult& g : s.games) three += g.won && g.stars == 3 ? 1 : 0;
  return s.wins > 0 ? static_cast<double>(three) / s.wins : 1;
}

Settled settle(const Options& o, int32_t level, const Candidate& c) {
  Settled s{c.design, {}, 1};
  s.design.limit = limitFor(c.brief, winningShots(c.summary));
  auto holds = [&](const LevelSummary& sum, int32_t limit) {
    return sum.wins >= o.seeds - o.seeds / 10 && limit - sum.medianShots >= kShotMargin;
  };
  auto play = [&](const LevelDesign& d) {
    writeOrStop(o, o.assets, level, d);
    return summarise(playGames(jobsFor(o.assets, level, o.seeds), o.jobs, [](const GameResult&) {}), o.seeds).front();
  };
  for (int32_t tries = 0; tries < 8; ++tries) {
    s.summary = play(s.design);
    if (holds(s.summary, s.design.limit)) break;
    s.design.limit += 1;
  }
  s.threeStarShare = threeStarShareOf(s.summary);
  // Shots left over after a win are points: while three stars come too easily, a shot
  // fewer, as long as the level keeps a shot more than its proof asks on the tuning
  // seeds, so it still holds on seeds it was not tuned on.
  while (s.threeStarShare > threeStarShare(level)) {
    LevelDesign tighter = s.design;
    tighter.limit -= 1;
    LevelSummary sum = play(tighter);
    if (!holds(sum, tighter.limit - 1)) break;
    s = {tighter, sum, threeStarShareOf(sum)};
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, &o)) return 2;
  if (o.layouts) return checkLayouts(o);
  if (!o.sheet.empty()) {
    std::string error;
    if (writeContactSheet(o.shots, o.levels, o.sheet, &error)) return 0;
    std::cerr << "levelgen: " << error << "\n";
    return 1;
  }
  std::error_code noTemp;
  o.scratch = fs::temp_directory_path(noTemp) / ("bubblehatch-levelgen-" + std::to_string(getpid()));
  // Found out before any game is played, and named.
  fs::path levels = fs::path(o.assets) / "Levels";
  std::error_code failed;
  fs::create_directories(levels, failed);
  if (failed || ::access(levels.c_str(), W_OK) != 0)
    cannotWrite(o, "cannot write the level files in " + levels.string() + ": " +
                       (failed ? failed.message() : std::strerror(errno)));
  std::string error;
  std::vector<LevelLayout> others = readLayouts(o.assets, &error);
  int failures = 0;
  for (int32_t level : o.levels) {
    // Attempts in the curve's band of shots first, then any won at all, in the order tried.
    std::vector<Candidate> inBand, outOfBand;
    for (int32_t round = 0; round < kRounds && inBand.size() < kChoices; ++round)
      for (const Candidate& c : tryRound(o, level, round)) {
        if (acceptable(c, level, o.seeds, others, true)) inBand.push_back(c);
        else if (acceptable(c, level, o.seeds, others, false)) outOfBand.push_back(c);
      }
    inBand.insert(inBand.end(), outOfBand.begin(), outOfBand.end());
    if (inBand.empty()) {
      std::cout << "level " << level << ": no layout passed within " << kRounds * kAttemptsAtOnce
                << " attempts; the file is left as it was\n";
      failures += 1;
      continue;
    }
    // The first whose written LIMIT keeps three stars for good play, else the one that
    // comes nearest.
    std::optional<Settled> best;
    for (size_t k = 0; k < inBand.size() && k < kChoices; ++k) {
      Settled tried = settle(o, level, inBand[k]);
      if (!best || tried.threeStarShare < best->threeStarShare) best = tried;
      if (tried.threeStarShare <= threeStarShare(level)) break;
    }
    writeOrStop(o, o.assets, level, best->design);
    std::erase_if(others, [&](const LevelLayout& l) { return l.level == level; });
    others.push_back(layoutOf(level, best->design));
    const LevelSummary& s = best->summary;
    std::cout << "level " << level << ": " << (best->design.mode == GAME_ROUND ? "round " : "classic ")
              << best->design.family << ", LIMIT " << best->design.limit << ", bot median " << s.medianShots
              << ", won " << s.wins << "/" << s.games.size() << ", 3 stars in "
              << static_cast<int>(std::lround(best->threeStarShare * 100)) << " % of wins" << std::endl;
  }
  fs::remove_all(o.scratch, failed);
  return failures == 0 ? 0 : 1;
}
