#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/LevelStruct.h"

namespace bh {

/// Cell codes of one level file, [row][column], row 0 at the top.
using CellTable = std::vector<std::vector<int>>;

/// What one level file holds. A malformed file holds the keywords read before the line
/// at fault (they still count) and no table.
struct LevelFile {
  /// The MODE line's mode; absent without one.
  std::optional<GAME_MODE> mode;
  /// The shots of the last LIMIT line; absent without one.
  std::optional<int32_t> limit;
  CellTable table;
  /// 1-based line of the text that filled each grid row, in row order.
  std::vector<int> rowLines;
  bool ok = false;
  /// 1-based line of the text where parsing stopped, and why (when !ok).
  int errorLine = 0;
  std::string error;
};

}  // namespace bh
