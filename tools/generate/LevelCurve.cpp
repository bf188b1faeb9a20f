#include "tools/generate/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace bh::generate {

namespace {

int32_t chapterPlace(int32_t level) { return (level - 1) % 10; }

}  // namespace

double difficulty(int32_t level) {
  double d = static_cast<double>(level - 1) / 149.0;
  if (chapterPlace(level) == 0) d -= 0.05;
  if (chapterPlace(level) == 9) d += 0.08;
  return std::clamp(d, 0.0, 1.0);
}

DesignBrief briefFor(int32_t level, int32_t attempt) {
  double d = difficulty(level);
  DesignBrief b;
  b.level = level;
  // One level in four turns, from level 4 on.
  b.mode = level % 4 == 0 ? GAME_ROUND : GAME_CLASSIC;
  // Each level has a family of its own, neighbours differ; later attempts try the next.
  b.family = level * 3 + attempt / 3;
  b.colours = d < 0.1 ? 3 : d < 0.42 ? 4 : 5;
  // A breather in the middle of each chapter keeps one colour fewer.
  if (chapterPlace(level) == 4 || chapterPlace(level) == 0) b.colours = std::max(3, b.colours - 1);
  int32_t shrink = attempt / 3;
  if (b.mode == GAME_ROUND) {
    b.size = std::clamp(3 + (d > 0.25 ? 1 : 0) - shrink / 2, 2, 4);
  } else {
    b.size = std::max(5, 7 + static_cast<int32_t>(std::lround(d * 9)) + attempt % 3 - 1 - shrink);
  }
  b.dragons = 1 + (d > 0.03 ? 1 : 0) + (d > 0.3 ? 1 : 0) + (d > 0.6 ? 1 : 0);
  b.blockers = d < 0.08 ? 0 : static_cast<int32_t>(std::lround(2 + d * 6));
  // A random cell may take any of the five colours, so only five-colour levels have them.
  b.randomShare = level < 25 || b.colours < 5 ? 0.0f : static_cast<float>(0.06 + 0.2 * d);
  b.patch = std::max(2, 4 - static_cast<int32_t>(std::lround(d * 2)));
  b.seed = static_cast<uint32_t>(level) * 1000u + static_cast<uint32_t>(attempt);
  return b;
}

int32_t limitFor(int32_t level, int32_t medianShots) {
  double share = 0.7 - 0.55 * difficulty(level);
  return medianShots + std::max(3, static_cast<int32_t>(std::ceil(medianShots * share)));
}

int32_t aimedShots(int32_t level) { return 9 + static_cast<int32_t>(std::lround(difficulty(level) * 20)); }

int32_t mostShots(int32_t level) { return aimedShots(level) + 6 + static_cast<int32_t>(std::lround(difficulty(level) * 4)); }

int32_t fewestShots(int32_t level) { return aimedShots(level) * 3 / 5; }

}  // namespace bh::generate
