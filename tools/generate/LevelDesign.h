#pragma once
#include <cstdint>
#include <string>

#include "board/LevelFile.h"
#include "run/LevelStruct.h"

namespace bh::generate {

/// What one level should be like; the difficulty curve writes it, the designer follows it.
struct DesignBrief {
  int32_t level = 1;
  GAME_MODE mode = GAME_CLASSIC;
  /// Layout family, an index into the mode's families (taken modulo their number).
  int32_t family = 0;
  /// Colours on the board, 3 to 5.
  int32_t colours = 3;
  /// Grid rows of a classic layout; rings around the dad dragon of a round one.
  int32_t size = 6;
  /// Baby dragons of a classic layout.
  int32_t dragons = 1;
  /// Blocker balls, about.
  int32_t blockers = 0;
  /// Share of colour cells drawn at random each play (cell code 6).
  float randomShare = 0;
  /// Balls of one colour that lie together, about.
  int32_t patch = 4;
  uint32_t seed = 1;
};

/// A level file's contents.
struct LevelDesign {
  GAME_MODE mode = GAME_CLASSIC;
  int32_t limit = 0;
  /// Cell codes, [row][column], as the level file holds them.
  CellTable table;
  /// The family's name, for the generator's log.
  std::string family;
};

/// Lays out a level to the brief: a family's shape and colouring (most are mirror
/// symmetric), dragons where the family puts them, blockers, random cells.
LevelDesign designLevel(const DesignBrief& brief);
/// The number of layout families of a mode.
int32_t familyCount(GAME_MODE mode);

/// The level file text: MODE, LIMIT, then one line per grid row.
std::string levelText(const LevelDesign& design);

}  // namespace bh::generate
