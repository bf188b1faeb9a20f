/*
 * Sums up single games by level, judges each level against a rule and prints the outcome.
 * summarise does the grouping and stores each level's verdict in its problem field;
 * overallProblem, chapterRates and the print functions only read those summaries, so they need it
 * to have run first. jsonLine stands apart and works from one raw result. An empty problem text
 * means a pass throughout.
 */
#include "tools/check/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include "sim/Json.h"

namespace bh::check {

namespace {

// Takes a copy because it sorts. With an even count the higher of the two middle values is taken:
// 10, 12, 14, 20 gives 14. An empty list gives 0.
int32_t median(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Returns the first reason found, in this order: a game that could not be played, too few wins,
// too small a margin. The first applies even when the rule does not judge.
std::string problemOf(const LevelSummary& s, int32_t seeds, const ProofRule& rule) {
  for (const GameResult& g : s.games)
    if (!g.failure.empty()) return g.failure + " (seed " + std::to_string(g.job.seed) + ")";
  if (!rule.judged) return "";
  // Counted from the seeds asked for, not from the games present, so a game absent from the
  // results counts against the level.
  int32_t needed = winsNeeded(seeds, rule.levelWins);
  if (s.wins < needed)
    return "won from " + std::to_string(s.wins) + " of " + std::to_string(seeds) + " seeds, needs " +
           std::to_string(needed);
  // With a margin of 2 and a LIMIT of 30, a median of 28 passes and 29 fails.
  if (s.limit - s.medianShots < rule.margin)
    return "LIMIT " + std::to_string(s.limit) + " leaves " + std::to_string(s.limit - s.medianShots) +
           " shots over the bot's median of " + std::to_string(s.medianShots) + ", needs " +
           std::to_string(rule.margin);
  return "";
}

// For display only: the verdicts compare whole numbers, never this rounded text.
std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", share * 100);
  return text;
}

// A lost game keeps its place as a dash, so positions still match the order of the games: a win, a
// loss and a win may read "3 - 2".
std::string perSeed(const LevelSummary& s, int32_t (*field)(const GameResult&)) {
  std::string out;
  for (const GameResult& g : s.games) {
    if (!out.empty()) out += ' ';
    out += g.won ? std::to_string(field(g)) : "-";
  }
  return out;
}

}  // namespace

// Adding 99 before the whole division rounds up: at 80 percent, 5 seeds give 499 / 100 = 4 and 6
// seeds give 579 / 100 = 5. The product is taken in 64 bits so it cannot overflow.
int32_t winsNeeded(int32_t seeds, int32_t percent) {
  return static_cast<int32_t>((static_cast<int64_t>(seeds) * percent + 99) / 100);
}

double LevelSummary::shotsUsedShare() const {
  return limit > 0 ? static_cast<double>(medianShots) / limit : 0;
}

double LevelSummary::winRate() const {
  return games.empty() ? 0 : static_cast<double>(wins) / static_cast<double>(games.size());
}

double LevelSummary::threeStarShare() const {
  return wins > 0 ? static_cast<double>(threeStarWins) / wins : 0;
}

// Works in two passes: the first groups the games by level, the second computes the figures once
// each group is complete.
std::vector<LevelSummary> summarise(const std::vector<GameResult>& results, int32_t seeds, const ProofRule& rule) {
  std::vector<LevelSummary> levels;
  // Holds indexes rather than pointers, which would dangle when the vector grows.
  std::map<int32_t, size_t> at;
  for (const GameResult& g : results) {
    auto [it, fresh] = at.emplace(g.job.level, levels.size());
    if (fresh) {
      levels.emplace_back();
      levels.back().level = g.job.level;
    }
    levels[it->second].games.push_back(g);
  }
  for (LevelSummary& s : levels) {
    std::vector<int32_t> shots, scores;
    for (const GameResult& g : s.games) {
      s.gameMode = g.gameMode;
      // A game that failed before its level opened reports a limit of 0; the maximum keeps the
      // value from the others.
      s.limit = std::max(s.limit, g.limit);
      s.wins += g.won ? 1 : 0;
      s.threeStarWins += g.won && g.stars >= 3 ? 1 : 0;
      s.seconds += g.seconds;
      // A loss counts as the full LIMIT even if the game got stuck earlier. With a LIMIT of 30,
      // wins in 20, 22 and 25 shots and two losses sort to 20, 22, 25, 30, 30, a median of 25.
      shots.push_back(g.won ? g.shotsUsed : g.limit);
      scores.push_back(g.score);
    }
    s.medianShots = median(shots);
    s.medianScore = median(scores);
    // Has to come last, since the verdict reads the wins, limit and median set above.
    s.problem = problemOf(s, seeds, rule);
  }
  return levels;
}

std::string overallProblem(const std::vector<LevelSummary>& levels, const ProofRule& rule) {
  int64_t games = 0, wins = 0;
  for (const LevelSummary& s : levels) {
    games += static_cast<int64_t>(s.games.size());
    wins += s.wins;
  }
  // Cross-multiplied in whole numbers, so a run exactly on the threshold passes: 78 wins of 100
  // meet a rule of 78.
  if (!rule.judged || rule.allWins <= 0 || games == 0 || wins * 100 >= games * rule.allWins) return "";
  return "won " + std::to_string(wins) + " of " + std::to_string(games) + " games (" +
         percent(static_cast<double>(wins) / static_cast<double>(games)) + "), needs " + std::to_string(rule.allWins) +
         "%";
}

std::vector<ChapterRate> chapterRates(const std::vector<LevelSummary>& levels) {
  std::vector<ChapterRate> chapters;
  for (const LevelSummary& s : levels) {
    int32_t chapter = (s.level - 1) / 10;
    auto it = std::find_if(chapters.begin(), chapters.end(), [&](const ChapterRate& c) { return c.chapter == chapter; });
    // Inserting may move the elements, so the iterator is taken anew from the call.
    if (it == chapters.end()) it = chapters.insert(chapters.end(), ChapterRate{chapter, 0, 0});
    it->games += static_cast<int32_t>(s.games.size());
    it->wins += s.wins;
  }
  return chapters;
}

std::string jsonLine(const GameResult& g) {
  sim::JsonWriter j;
  j.beginObject()
      .key("level").value(g.job.level)
      .key("seed").value(static_cast<long long>(g.job.seed))
      .key("player").value(playerName(g.job.player))
      .key("won").value(g.won)
      .key("stars").value(g.stars)
      .key("shotsUsed").value(g.shotsUsed)
      .key("score").value(g.score)
      .key("limit").value(g.limit)
      .key("gameMode").value(g.gameMode)
      .key("seconds").value(g.seconds);
  if (!g.failure.empty()) j.key("failure").value(g.failure);
  j.endObject();
  return j.str();
}

void printTable(std::ostream& out, const std::vector<LevelSummary>& levels) {
  char row[512];
  std::snprintf(row, sizeof row, "%5s  %-7s %5s  %5s  %6s  %4s  %-16s %-20s %7s  %6s  %s\n", "level", "mode", "limit",
                "won", "median", "left", "stars by seed", "shots by seed", "score", "time", "verdict");
  out << row;
  for (const LevelSummary& s : levels) {
    std::string won = std::to_string(s.wins) + "/" + std::to_string(s.games.size());
    // The widths must match those of the header row above; the time takes 5 places plus its "s" to
    // fill the header's 6.
    std::snprintf(row, sizeof row, "%5d  %-7s %5d  %5s  %6d  %4d  %-16s %-20s %7d  %5.1fs  %s\n", s.level,
                  s.gameMode == 1 ? "round" : "classic", s.limit, won.c_str(), s.medianShots, s.limit - s.medianShots,
                  perSeed(s, [](const GameResult& g) { return g.stars; }).c_str(),
                  perSeed(s, [](const GameResult& g) { return g.shotsUsed; }).c_str(), s.medianScore, s.seconds,
                  s.problem.empty() ? "ok" : "FAILS");
    out << row;
  }
}

// The header comes from the first run, while each row prints its own run's chapters in turn, so
// the columns line up only if the runs cover the same chapters in the same order.
void printChapterRates(std::ostream& out, const std::vector<PlayerRun>& runs) {
  if (runs.empty()) return;
  std::vector<ChapterRate> columns = chapterRates(runs.front().levels);
  char cell[32];
  std::string header = "win rate";
  for (const ChapterRate& c : columns) {
    std::snprintf(cell, sizeof cell, " %7s", (std::to_string(c.chapter * 10 + 1) + "-" + std::to_string(c.chapter * 10 + 10)).c_str());
    header += cell;
  }
  out << header << "  past 10\n";
  for (const PlayerRun& run : runs) {
    std::snprintf(cell, sizeof cell, "%-8s", playerName(run.player));
    std::string row = cell;
    ChapterRate later;
    for (const ChapterRate& c : chapterRates(run.levels)) {
      std::snprintf(cell, sizeof cell, " %7s", percent(c.rate()).c_str());
      row += cell;
      // Sums games and wins instead of averaging rates, so larger chapters weigh more: 9 of 10 and
      // 15 of 30 give 24 of 40, or 60%, not 70%.
      if (c.chapter > 0) {
        later.games += c.games;
        later.wins += c.wins;
      }
    }
    std::snprintf(cell, sizeof cell, "  %7s", later.games > 0 ? percent(later.rate()).c_str() : "-");
    out << row << cell << '\n';
  }
}

// The run's own failure gets a line but does not change the count of passing levels. The number of
// games is passed in because it may cover more players than these summaries do.
void printVerdict(std::ostream& out, const std::vector<LevelSummary>& levels, const ProofRule& rule, size_t games,
                  double wallSeconds, int32_t jobs) {
  size_t failing = 0;
  for (const LevelSummary& s : levels) {
    if (s.problem.empty()) continue;
    failing += 1;
    out << "level " << s.level << ": " << s.problem << '\n';
  }
  if (std::string all = overallProblem(levels, rule); !all.empty()) out << "all levels: " << all << '\n';
  char line[256];
  std::snprintf(line, sizeof line, "%zu of %zu levels pass; %zu games in %.1f s on %d processes\n",
                levels.size() - failing, levels.size(), games, wallSeconds, jobs);
  out << line;
}

}  // namespace bh::check
