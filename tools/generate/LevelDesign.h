#pragma once
#include <cstdint>
#include <string>

#include "board/LevelFile.h"
#include "run/LevelStruct.h"

namespace bh::generate {

/// What one level should be like; the chapter plan writes it, the designer follows it.
struct DesignBrief {
  int32_t level = 1;
  GAME_MODE mode = GAME_CLASSIC;
  /// A family of the shape library (or one of the lessons), and which of its forms.
  std::string family = "wall";
  int32_t variant = 0;
  /// Colours on the board, 2 to 5.
  int32_t colours = 3;
  /// Grid rows of a classic layout; the radius around the dad dragon of a round one.
  int32_t size = 6;
  /// Baby dragons of a classic layout.
  int32_t dragons = 1;
  /// Blocker balls, about.
  int32_t blockers = 0;
  /// Every colour cell is dealt at each play (cell code 6): the level's idea, never a spice.
  bool randomColours = false;
  /// Balls of one colour that lie together, about.
  int32_t patch = 4;
  /// A round board's dad dragon walled in by blockers two steps out, with three gaps to shoot through.
  bool fortress = false;
  /// Colours mirrored across the middle line (the shape itself stays as drawn).
  bool mirror = false;
  /// How far the LIMIT leaves the bot's hard games behind: a rest more, a boss less.
  int32_t spare = 1;
  uint32_t seed = 1;
};

/// A level file's contents.
struct LevelDesign {
  GAME_MODE mode = GAME_CLASSIC;
  int32_t limit = 0;
  /// Cell codes, [row][column], as the level file holds them.
  CellTable table;
  /// The shape's name, for the generator's log.
  std::string family;
};

/// Lays out a level to the brief: the shape's cells in patches of colour, dragons where
/// the shape hangs them, blockers where the shape asks for them, nothing left unlinked.
LevelDesign designLevel(const DesignBrief& brief);

/// The level file text: MODE, LIMIT, then one line per grid row.
std::string levelText(const LevelDesign& design);

}  // namespace bh::generate
