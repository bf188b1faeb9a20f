/*
 * Turns a level number into a target difficulty, and from that into a design brief and the range
 * of shots wanted from the bot. The first ten levels take fixed lessons; later ones get their
 * brief from the difficulty, their place in the chapter and the attempt. limitFor then joins the
 * brief's spare shots to the shots played. Nothing is stored or drawn at random here, so the same
 * level and attempt give the same brief. Levels count from 1.
 */
#include "tools/generate/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/generate/ShapeLibrary.h"

namespace bh::generate {

namespace {

// Level 10 is place 9 of chapter 0, and level 11 is place 0 of chapter 1.
int32_t placeIn(int32_t level) { return (level - 1) % 10; }
int32_t chapterOf(int32_t level) { return (level - 1) / 10; }

// The rise within a chapter: two steps up, a rest, two up, a rest, two up, the boss.
constexpr double kRise[10] = {0.00, 0.03, 0.06, -0.03, 0.04, 0.07, -0.02, 0.06, 0.09, 0.14};

// Levels whose idea is a board dealt anew at each try.
constexpr int32_t kDealt[] = {15, 36, 58, 77, 95, 114, 133, 146};

bool dealt(int32_t level) { return std::find(std::begin(kDealt), std::end(kDealt), level) != std::end(kDealt); }

// After the first chapter, the fourth and eighth levels are round, as is the boss of every second
// chapter: 20, 40, 60.
bool isRound(int32_t level) {
  if (level <= 10) return level == 5;
  int32_t p = placeIn(level);
  return p == 3 || p == 7 || (p == 9 && chapterOf(level) % 2 == 1);
}

// The lessons of the first chapter: one new idea a level, on a board built for it.
DesignBrief lesson(int32_t level) {
  // Values set here hold unless a case replaces them. The default case is level 10, as briefFor
  // asks for no lesson beyond it.
  DesignBrief b;
  b.level = level;
  b.colours = 3;
  b.patch = 4;
  b.spare = 3;
  switch (level) {
    case 1: b.family = "hourglass"; b.variant = 1; b.size = 8; break;
    case 2: b.family = "bank"; b.size = 12; break;
    case 3: b.family = "chains"; b.variant = 0; b.size = 8; b.dragons = 2; break;
    case 4: b.family = "pyramid"; b.variant = 1; b.size = 6; b.spare = 4; break;
    case 5: b.mode = GAME_ROUND; b.family = "disc"; b.size = 2; break;
    case 6: b.family = "cages"; b.variant = 0; b.size = 8; b.blockers = 4; break;
    case 7: b.family = "shelf"; b.size = 8; b.dragons = 2; b.blockers = 30; break;
    case 8: b.family = "nest"; b.size = 9; b.blockers = 18; break;
    case 9: b.family = "column"; b.size = 10; b.blockers = 8; break;
    default: b.family = "nest"; b.variant = 1; b.size = 11; b.colours = 4; b.dragons = 2; b.blockers = 36; b.spare = 1; break;
  }
  return b;
}

}  // namespace

double difficulty(int32_t level) {
  // Level 75 is in chapter 7 at place 4: 0.8 * 7 / 14 + 0.04 = 0.44. The clamp matters at level 4,
  // where the rest would give -0.03.
  double base = 0.8 * static_cast<double>(chapterOf(level)) / 14.0;
  return std::clamp(base + kRise[placeIn(level)], 0.0, 1.0);
}

// The rests are the two dips in kRise and the climbs the peaks just before a rest or the boss, so
// the two must change together.
ChapterPlace chapterPlace(int32_t level) {
  int32_t p = placeIn(level);
  if (p == 9) return ChapterPlace::Boss;
  if (p == 3 || p == 6) return ChapterPlace::Rest;
  return p == 2 || p == 5 || p == 8 ? ChapterPlace::Climb : ChapterPlace::Step;
}

DesignBrief briefFor(int32_t level, int32_t attempt) {
  DesignBrief b = level <= 10 ? lesson(level) : DesignBrief{};
  // Gives each level its own block of seeds as long as attempts stay below 1000.
  b.seed = static_cast<uint32_t>(level) * 1000u + static_cast<uint32_t>(attempt);
  if (level <= 10) {
    if (attempt >= 6) b.size = std::max(4, b.size - 1);
    return b;
  }
  double d = difficulty(level);
  ChapterPlace place = chapterPlace(level);
  bool rest = place == ChapterPlace::Rest, boss = place == ChapterPlace::Boss;
  b.level = level;
  b.mode = isRound(level) ? GAME_ROUND : GAME_CLASSIC;
  const std::vector<std::string>& families = shapeFamilies(b.mode);
  // Neighbours take different families; a later attempt tries the next family.
  int32_t index = b.mode == GAME_ROUND ? level * 7 / 10 : level * 5;
  // Whole division keeps attempts 0 to 3 on one family with different seeds; attempt 4 moves to
  // the next.
  b.family = families[static_cast<size_t>(index + attempt / 4) % families.size()];
  // A boss is a big board: the families that fill their rows or their disc.
  if (boss) {
    static const std::vector<std::string> bigClassic{"wall", "honeycomb", "curtain", "bridge", "staircase", "gate", "hourglass"};
    static const std::vector<std::string> bigRound{"disc", "flower", "hexagon", "square"};
    const std::vector<std::string>& big = b.mode == GAME_ROUND ? bigRound : bigClassic;
    // Round and classic bosses alternate by chapter, so halving the chapter moves each list on by
    // one per boss of its mode: level 20 takes entry 0 and level 40 entry 1.
    b.family = big[static_cast<size_t>(chapterOf(level) / 2 + attempt / 4) % big.size()];
  }
  b.variant = level / 3 + attempt / 4;
  b.colours = d < 0.15 ? 3 : d < 0.45 ? 4 : 5;
  if (rest) b.colours = std::max(3, b.colours - 1);
  if (boss) b.colours = std::min(5, b.colours + 1);
  int32_t shrink = attempt / 4;
  if (b.mode == GAME_ROUND) {
    b.size = std::clamp(boss ? 5 : rest || d < 0.15 ? 3 : 4, 3, 5);
    // Round boards wait until attempt 12 to shrink, and never go below radius 3.
    if (shrink >= 3) b.size = std::max(3, b.size - 1);
    b.fortress = boss;
    b.blockers = d < 0.1 ? 0 : static_cast<int32_t>(std::lround(d * 6)) + (boss ? 3 : 0);
  } else {
    // Level 75 starts at 7 + 3 = 10 rows and loses one for every four failed attempts, so attempt
    // 8 asks for 8.
    b.size = std::clamp(7 + static_cast<int32_t>(std::lround(d * 7)) + (boss ? 3 : 0) - (rest ? 2 : 0) - shrink, 5, 16);
    b.dragons = 1 + (d > 0.1 ? 1 : 0) + (d > 0.35 ? 1 : 0) + (d > 0.65 ? 1 : 0) + (boss ? 1 : 0) - (rest ? 1 : 0);
    // An early rest such as level 17 comes to 1 - 1 = 0 dragons and is raised to one.
    b.dragons = std::max(1, b.dragons);
    b.blockers = d < 0.05 ? 0 : static_cast<int32_t>(std::lround(1 + d * 6)) + (boss ? 3 : 0);
    if (b.family == "cages") b.blockers = std::max(b.blockers, 4 * (1 + b.variant % 3));
  }
  b.patch = std::max(2, 4 - static_cast<int32_t>(std::lround(d * 2)) + (rest ? 1 : 0));
  b.mirror = level % 3 == 0;
  b.randomColours = dealt(level);
  // The rest is tested first, so it keeps its 3 spare shots even from chapter 5 on, where other
  // levels drop to 1.
  b.spare = rest ? 3 : boss || place == ChapterPlace::Climb || chapterOf(level) >= 5 ? 1 : 2;
  return b;
}

int32_t limitFor(const DesignBrief& brief, std::vector<int32_t> shots) {
  if (shots.empty()) return brief.spare + 3;
  std::sort(shots.begin(), shots.end());
  // Of 20 sorted games this picks index 18, the second longest, so one outlier does not set the
  // limit; with 10 or fewer it is the longest.
  size_t hard = std::min(shots.size() - 1, shots.size() * 9 / 10);
  return shots[hard] + brief.spare;
}

double threeStarShare(int32_t level) {
  if (level <= 30) return 1.0;
  // Falls in a straight line from 0.65 at level 31 to 0.25 at level 150.
  return 0.65 - 0.4 * static_cast<double>(level - 31) / 119.0;
}

// The first match wins, so level 10 gets 2 although it is a boss. Level 150, at difficulty 0.94,
// gets 8 + 11 = 19, against 16 + 28 = 44 from mostShots.
int32_t fewestShots(int32_t level) {
  if (level <= 10) return 2;
  if (chapterPlace(level) == ChapterPlace::Rest) return level > 30 ? 3 : 2;
  if (chapterPlace(level) == ChapterPlace::Boss) return 8 + static_cast<int32_t>(std::lround(difficulty(level) * 12));
  return 4 + static_cast<int32_t>(std::lround(difficulty(level) * 8));
}

int32_t mostShots(int32_t level) { return 16 + static_cast<int32_t>(std::lround(difficulty(level) * 30)); }

}  // namespace bh::generate
