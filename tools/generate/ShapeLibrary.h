#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "run/LevelStruct.h"

namespace bh::generate {

/// Columns of a level's table, and the rows of a round one: the dad dragon sits at row 7,
/// column 5, where the board turns.
inline constexpr int32_t kColumns = 11;
inline constexpr int32_t kRoundRows = 15;
inline constexpr Vec2i kCentre{7, 5};

/// A silhouette to fill: which cells hold a ball, where its dragons want to hang and where
/// blockers make the idea of the shape.
struct Shape {
  std::string name;
  std::function<bool(Vec2i)> holds;
  /// Best first; the designer takes the first that fit.
  std::vector<Vec2i> dragonSpots;
  std::vector<Vec2i> blockerSpots;
  /// Cells that must stay colour balls whatever else is placed (the neck of a drop).
  std::vector<Vec2i> keepColour;
};

/// Ball widths across and down from the table's top-left cell: odd rows sit half a ball right.
float across(Vec2i c);
float down(Vec2i c);

/// The shapes of a mode by name; `size` is the rows of a classic shape or the radius of a
/// round one in ball widths, `variant` picks among a family's forms (columns of chains,
/// the turn of a crescent, the letter), `draw` varies lengths within the form.
Shape makeShape(GAME_MODE mode, const std::string& family, int32_t size, int32_t variant,
                const std::function<int32_t(int32_t)>& draw);

/// The families of a mode, in the order the chapters take them.
const std::vector<std::string>& shapeFamilies(GAME_MODE mode);

}  // namespace bh::generate
