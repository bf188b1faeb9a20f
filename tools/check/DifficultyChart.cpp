/*
 * Draws level summaries into an image by plain arithmetic: a level's place in the list sets its x,
 * and a share between 0 and 1 sets its y. The writer draws the same image and saves it.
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
constexpr Color kFailing = hexColor(0xc83232);

}  // namespace

Image drawDifficultyChart(const std::vector<LevelSummary>& levels) {
  // An empty list still gets one column's width, giving a 56 by 408 image with bare axes.
  int columns = std::max<int>(1, static_cast<int>(levels.size()));
  Image img(columns * kColumn + 2 * kMargin, kPlotHeight + 2 * kMargin);
  img.clear(kBackground);
  float left = kMargin, bottom = kMargin + kPlotHeight, right = left + static_cast<float>(columns * kColumn);
  // Image y grows downwards: share 0 lies at 384, 0.25 at 294 and 1 at 24. Clamping keeps outlying
  // shares inside the plot.
  auto yOf = [&](double share) { return bottom - static_cast<float>(std::clamp(share, 0.0, 1.0)) * kPlotHeight; };
  for (double q : {0.25, 0.5, 0.75, 1.0}) img.line({left, yOf(q)}, {right, yOf(q)}, 1, kGrid);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& s = levels[i];
    float x = left + static_cast<float>(i * kColumn);
    Color bar = s.gameMode == 1 ? kRound : kClassic;
    img.fillRoundedRect({x + 1, yOf(s.shotsLeftShare())}, {x + kColumn - 1, bottom}, 1, bar);
    // The failure mark sits below the axis, where no bar can hide it.
    if (!s.problem.empty()) img.fillRoundedRect({x + 1, bottom + 3}, {x + kColumn - 1, bottom + 9}, 1, kFailing);
    // Drawn after the bar so that the dot stays visible over it.
    img.fillCircle({x + kColumn * 0.5f, yOf(s.winRate())}, 2.5f, kWinRate);
    if (s.level % 10 == 0) {
      float tick = s.level % 50 == 0 ? 14 : 7;
      img.line({x + kColumn * 0.5f, bottom + 10}, {x + kColumn * 0.5f, bottom + 10 + tick}, 1.5f, kAxis);
    }
  }
  img.line({left, bottom}, {right, bottom}, 1.5f, kAxis);
  img.line({left, bottom}, {left, yOf(1)}, 1.5f, kAxis);
  return img;
}

bool writeDifficultyChart(const std::vector<LevelSummary>& levels, const std::string& pngPath, std::string* error) {
  return drawDifficultyChart(levels).savePng(pngPath, error);
}

}  // namespace bh::check
