#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/check/LevelBot.h"

namespace bh::check {

/// The games of one level and what they prove.
struct LevelSummary {
  int32_t level = 0;
  int32_t gameMode = 0;
  int32_t limit = 0;
  int32_t wins = 0;
  /// Over every seed; a loss counts as all its shots.
  int32_t medianShots = 0;
  int32_t medianScore = 0;
  double seconds = 0;
  std::vector<GameResult> games;
  /// Why the level fails the check; empty when it passes.
  std::string problem;

  /// Shots the bot's median game leaves, as a share of the LIMIT.
  double shotsLeftShare() const;
  double winRate() const;
};

/// Of N seeds a level must win all but one in five.
int32_t winsNeeded(int32_t seeds);
/// Shots a LIMIT must leave over the bot's median.
inline constexpr int32_t kShotMargin = 2;

/// One summary per level, in the order the levels first appear in the results.
std::vector<LevelSummary> summarise(const std::vector<GameResult>& results, int32_t seeds);

/// One JSON object a line: level, seed, won, stars, shotsUsed, score, and more.
std::string jsonLine(const GameResult& game);
/// The table: one row per level, then a line for each level that fails and a total.
void printTable(std::ostream& out, const std::vector<LevelSummary>& levels);
/// The closing lines: how many levels pass, and one line per level that fails.
void printVerdict(std::ostream& out, const std::vector<LevelSummary>& levels, double wallSeconds, int32_t jobs);

}  // namespace bh::check
