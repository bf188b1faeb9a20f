#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/check/LevelBot.h"

namespace bh::check {

/// What each level, and the run as a whole, must show for the check to pass.
struct ProofRule {
  /// Share of its games each level must win, in percent, rounded up to whole games.
  int32_t levelWins = 80;
  /// Share of all the games of the run that must be won, in percent; 0 asks nothing.
  int32_t allWins = 0;
  /// Shots a LIMIT must leave over the median.
  int32_t margin = 2;
  /// False for a weaker player, whose games are measured, not judged: then only a level
  /// that cannot be played fails.
  bool judged = true;
};

/// The games of one level and what they prove.
struct LevelSummary {
  int32_t level = 0;
  int32_t gameMode = 0;
  int32_t limit = 0;
  int32_t wins = 0;
  int32_t threeStarWins = 0;
  /// Over every seed; a loss counts as all its shots.
  int32_t medianShots = 0;
  int32_t medianScore = 0;
  double seconds = 0;
  std::vector<GameResult> games;
  /// Why the level fails the check; empty when it passes.
  std::string problem;

  /// The median game's shots as a share of the LIMIT.
  double shotsUsedShare() const;
  double winRate() const;
  /// The share of the wins that earned three stars; 0 without a win.
  double threeStarShare() const;
};

/// The games of a chapter of ten levels (1-10, 11-20, ...).
struct ChapterRate {
  /// 0 for levels 1-10.
  int32_t chapter = 0;
  int32_t games = 0;
  int32_t wins = 0;
  double rate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
};

/// One player's games, summed up by level.
struct PlayerRun {
  Player player = Player::bot;
  std::vector<LevelSummary> levels;
};

/// Of N games a level must win `percent` of them, rounded up.
int32_t winsNeeded(int32_t seeds, int32_t percent);
/// Shots a LIMIT must leave over the bot's median unless the rule says otherwise.
inline constexpr int32_t kShotMargin = ProofRule{}.margin;

/// One summary per level, in the order the levels first appear in the results; each
/// level's problem is judged by the rule.
std::vector<LevelSummary> summarise(const std::vector<GameResult>& results, int32_t seeds,
                                    const ProofRule& rule = {});
/// Why the run as a whole fails the rule (too few of all its games won); empty when it
/// passes.
std::string overallProblem(const std::vector<LevelSummary>& levels, const ProofRule& rule);
/// Wins per chapter of ten, in the order of the levels.
std::vector<ChapterRate> chapterRates(const std::vector<LevelSummary>& levels);

/// One JSON object a line: level, seed, won, stars, shotsUsed, score, and more.
std::string jsonLine(const GameResult& game);
/// The table: one row per level, then a line for each level that fails and a total.
void printTable(std::ostream& out, const std::vector<LevelSummary>& levels);
/// Each player's win rate per chapter of ten and past level 10, one row a player.
void printChapterRates(std::ostream& out, const std::vector<PlayerRun>& runs);
/// The closing lines: one line per level that fails, the run's own failure under the
/// rule, how many levels pass, and how many games (of every player) took how long.
void printVerdict(std::ostream& out, const std::vector<LevelSummary>& levels, const ProofRule& rule, size_t games,
                  double wallSeconds, int32_t jobs);

}  // namespace bh::check
