/*
 * Turns summed-up runs into one picture. The first run fixes the columns and gets the marks for
 * single levels; later runs are laid over those columns as chapter steps. Shares become heights
 * through yOf and column indexes become left edges through xOf, so all marks keep to one scale.
 * What is drawn later covers what is under it, so the order runs from grid to bars, steps and
 * axes.
 */
#include "tools/check/DifficultyChart.h"

#include <algorithm>

namespace bh::check {

namespace {

constexpr int kColumn = 8;
constexpr int kMargin = 24;
constexpr int kPlotHeight = 360;
constexpr Color kBackground = hexColor(0xfbfaf6);
constexpr Color kGrid = hexColor(0xd9d6cc);
constexpr Color kAxis = hexColor(0x55524a);
constexpr Color kClassic = hexColor(0x3d7cc9);
constexpr Color kRound = hexColor(0xe8883a);
constexpr Color kWinRate = hexColor(0x2f9e52);
constexpr Color kThreeStars = hexColor(0x7a3fb0);
constexpr Color kFailing = hexColor(0xc83232);
constexpr Color kGreedy = hexColor(0xb0302a);
constexpr Color kRandom = hexColor(0x8a877e);

}  // namespace

Image drawDifficultyChart(const std::vector<PlayerRun>& runs) {
  // Static, so the reference below can bind to an empty list that outlives the call, and no list
  // is copied.
  static const std::vector<LevelSummary> kNone;
  const std::vector<LevelSummary>& levels = runs.empty() ? kNone : runs.front().levels;
  // At least one column, so a run without levels still gives a valid 56 by 408 image.
  int columns = std::max<int>(1, static_cast<int>(levels.size()));
  Image img(columns * kColumn + 2 * kMargin, kPlotHeight + 2 * kMargin);
  img.clear(kBackground);
  float left = kMargin, bottom = kMargin + kPlotHeight, right = left + static_cast<float>(columns * kColumn);
  // Pixel rows grow downwards, so a larger share gives a smaller y: 0 lands on 384, 0.25 on 294
  // and 1 on 24. The clamp keeps a share outside 0 to 1 within the plot.
  auto yOf = [&](double share) { return bottom - static_cast<float>(std::clamp(share, 0.0, 1.0)) * kPlotHeight; };
  auto xOf = [&](size_t column) { return left + static_cast<float>(column * kColumn); };
  for (double q : {0.25, 0.5, 0.75, 1.0}) img.line({left, yOf(q)}, {right, yOf(q)}, 1, kGrid);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& s = levels[i];
    float x = xOf(i);
    Color bar = s.gameMode == 1 ? kRound : kClassic;
    img.fillRoundedRect({x + 1, yOf(s.shotsUsedShare())}, {x + kColumn - 1, bottom}, 1, bar);
    // Sits 3 to 9 pixels under the axis, clear of the level ticks, which start at 10.
    if (!s.problem.empty()) img.fillRoundedRect({x + 1, bottom + 3}, {x + kColumn - 1, bottom + 9}, 1, kFailing);
    // Without a win the share is 0, and a stroke on the baseline would read as a measured result.
    if (s.wins > 0) img.line({x + 1, yOf(s.threeStarShare())}, {x + kColumn - 1, yOf(s.threeStarShare())}, 2, kThreeStars);
    img.fillCircle({x + kColumn * 0.5f, yOf(s.winRate())}, 2.5f, kWinRate);
    if (s.level % 10 == 0) {
      float tick = s.level % 50 == 0 ? 14 : 7;
      img.line({x + kColumn * 0.5f, bottom + 10}, {x + kColumn * 0.5f, bottom + 10 + tick}, 1.5f, kAxis);
    }
  }
  // A weaker player's win rate is a step for each chapter, over the chapter's columns.
  for (size_t r = 1; r < runs.size(); ++r) {
    bool greedy = runs[r].player == Player::greedy;
    for (const ChapterRate& c : chapterRates(runs[r].levels)) {
      // Must split levels as chapterRates does: 10 falls in chapter 0, 11 in chapter 1.
      auto inChapter = [&](const LevelSummary& s) { return (s.level - 1) / 10 == c.chapter; };
      auto first = std::find_if(levels.begin(), levels.end(), inChapter);
      auto last = std::find_if(levels.rbegin(), levels.rend(), inChapter);
      // A chapter the first run did not play has no columns to span.
      if (first == levels.end()) continue;
      float x0 = xOf(static_cast<size_t>(first - levels.begin()));
      // Counting from the reverse end gives the index one past the last match: for levels 1-10
      // that is 10, the right edge of the tenth column.
      float x1 = xOf(static_cast<size_t>(levels.rend() - last));
      img.line({x0 + 1, yOf(c.rate())}, {x1 - 1, yOf(c.rate())}, greedy ? 3 : 2, greedy ? kGreedy : kRandom);
    }
  }
  img.line({left, bottom}, {right, bottom}, 1.5f, kAxis);
  img.line({left, bottom}, {left, yOf(1)}, 1.5f, kAxis);
  return img;
}

bool writeDifficultyChart(const std::vector<PlayerRun>& runs, const std::string& pngPath, std::string* error) {
  return drawDifficultyChart(runs).savePng(pngPath, error);
}

}  // namespace bh::check
