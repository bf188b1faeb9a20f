#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh::check {

/// What the checker's command line asks for.
struct CheckArgs {
  std::string assets;
  int32_t seeds = 5;
  /// The first of the seeds played; proofs play seeds nobody tuned a level on.
  uint32_t firstSeed = 1;
  /// Games played at once, each in its own process.
  int32_t jobs = 1;
  bool json = false;
  /// Folder for one replay script per game; empty writes none.
  std::string replayDir;
  /// PNG of the difficulty chart; empty draws none.
  std::string chart;
  /// Plays only this many of the levels: always 1, 2 and the round levels among 1-20,
  /// then a seeded random choice of the rest; 0 plays them all.
  int32_t sample = 0;
  uint32_t sampleSeed = 1;
  /// In order, each once.
  std::vector<int32_t> levels;
  bool help = false;
};

/// Appends the levels that "7" or "1-150" names, skipping those already listed; false
/// with the reason in error.
bool addLevels(const std::string& text, std::vector<int32_t>* levels, std::string* error);

/// Reads the checker's flags and levels (numbers or ranges such as 1-150) over the
/// defaults already in out; false with the reason in error.
bool parseCheckArgs(std::vector<std::string> args, CheckArgs* out, std::string* error);

inline constexpr const char* kCheckUsage =
    "usage: bubblehatch-check [--assets DIR] [--first-seed S] [--seeds N] [--jobs J] [--json] [--replay DIR]\n"
    "                         [--chart FILE.png] [--sample N [--sample-seed S]] LEVELS...\n"
    "LEVELS are level numbers or ranges such as 1-150. Plays every level from seeds S to S+N-1\n"
    "and fails, naming the level and the reason, unless each is won from at least 4 of 5\n"
    "seeds and its LIMIT leaves 2 shots over the bot's median.\n";

}  // namespace bh::check
