#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/check/LevelBot.h"
#include "tools/check/LevelReport.h"

namespace bh::check {

/// What the checker's command line asks for.
struct CheckArgs {
  std::string assets;
  /// Plays seeds firstSeed to firstSeed + seeds - 1.
  uint32_t firstSeed = 1;
  int32_t seeds = 5;
  /// Whose games the table shows and the rule judges (only the bot's are judged).
  Player player = Player::bot;
  /// Players who also play every level from the same seeds, for their win rates.
  std::vector<Player> compare;
  ProofRule rule;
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

/// Every game the arguments ask for: each level from each seed, level by level, for the
/// player and then for each player compared.
std::vector<GameJob> gameJobs(const CheckArgs& args);

inline constexpr const char* kCheckUsage =
    "usage: bubblehatch-check [--assets DIR] [--first-seed S] [--seeds N] [--jobs J] [--json]\n"
    "                         [--player bot|greedy|random] [--compare PLAYER[,PLAYER]]\n"
    "                         [--level-wins P] [--all-wins P] [--margin M]\n"
    "                         [--replay DIR] [--chart FILE.png] [--sample N [--sample-seed S]] LEVELS...\n"
    "LEVELS are level numbers or ranges such as 1-150. Plays every level from seeds S to S+N-1\n"
    "(S is 1 unless given) and fails, naming the level and the reason, unless the bot wins each\n"
    "from at least P% of its seeds (--level-wins, 80 unless given), wins --all-wins P% of all\n"
    "games (none unless given), and each LIMIT leaves M shots over the bot's median (--margin,\n"
    "2). A weaker player's games (--player greedy or random) are measured, not judged.\n";

}  // namespace bh::check
