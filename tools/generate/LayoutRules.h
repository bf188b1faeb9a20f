#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/LevelStruct.h"

namespace bh::generate {

/// What a cell holds, as far as a layout goes: the colour of a colour ball does not count.
enum class CellKind { Colour, Dealt, Baby, Dad, Blocker };

/// One level's layout: each occupied cell of its table and its kind.
struct LevelLayout {
  int32_t level = 0;
  GAME_MODE mode = GAME_CLASSIC;
  std::map<std::pair<int32_t, int32_t>, CellKind> cells;
};

/// Reads Levels/N.txt for every N from 1 up to the first number without a file; a file
/// that does not parse is named in error.
std::vector<LevelLayout> readLayouts(const std::string& assets, std::string* error);

/// The share of two layouts' occupied cells that hold the same kind in both (0 for
/// layouts of different modes).
double sharedShare(const LevelLayout& a, const LevelLayout& b);
/// A classic layout's balls as a share of the cells of the rows it uses.
double filledShare(const LevelLayout& layout);
/// A round layout's occupied cells, the same for a shape and its mirror image.
std::vector<std::pair<int32_t, int32_t>> outline(const LevelLayout& layout);

/// The figures the level set is held to.
struct LayoutFigures {
  int32_t levels = 0, classic = 0, round = 0;
  /// Pairs of levels with the very same layout, and with 90 % of their cells shared.
  std::vector<std::pair<int32_t, int32_t>> repeats, nearPairs;
  int32_t roundOutlines = 0;
  /// Classic levels under 80 % filled.
  int32_t openClassic = 0;
  /// Levels with colours dealt at each play.
  int32_t dealtLevels = 0;
};

LayoutFigures measureLayouts(const std::vector<LevelLayout>& layouts);

/// The rules a level set must keep; one line for each broken one.
std::vector<std::string> brokenLayoutRules(const LayoutFigures& figures);

inline constexpr double kNearShare = 0.9;
inline constexpr double kOpenShare = 0.8;
inline constexpr int32_t kMostNearPairs = 15;
inline constexpr int32_t kFewestRoundOutlines = 25;
inline constexpr int32_t kMostDealtLevels = 15;

}  // namespace bh::generate
