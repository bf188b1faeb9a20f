#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

/// What the level checker found over its games of one level, read from its JSON lines
/// (one game a line: seed, won, stars, shotsUsed, limit, and failure when the level
/// could not be played).
class CheckSummary {
 public:
  /// Shots a limit must leave over the bot's median (the checker's own margin).
  static constexpr int32_t kShotMargin = 2;

  /// Takes one line of the checker's output; false when it is no game's result.
  bool addLine(const std::string& line);

  int32_t games() const { return static_cast<int32_t>(games_.size()); }
  int32_t wins() const;
  /// Share of the games won, 0 to 1.
  double winRate() const;
  /// Stars of each game in the order they came, 0 for a loss.
  std::vector<int32_t> stars() const;
  /// The middle of the stars the games earned.
  int32_t medianStars() const;
  /// The middle of the shots each game took; a loss counts as all its shots.
  int32_t medianShots() const;
  /// The limit that leaves the margin over the median; 0 before any game.
  int32_t suggestedLimit() const { return games_.empty() ? 0 : medianShots() + kShotMargin; }
  /// Why the level could not be played, from the first game that says; empty otherwise.
  const std::string& failure() const { return failure_; }

 private:
  struct Game {
    bool won = false;
    int32_t stars = 0, shots = 0;
  };
  std::vector<Game> games_;
  std::string failure_;
};

}  // namespace bh
