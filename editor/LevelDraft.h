#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "board/LevelFile.h"
#include "platform/core/Math.h"
#include "run/LevelStruct.h"

namespace bh {

/// The level being edited: a table of cell codes as a level file holds it (row 0 at the
/// top), the mode and the shot limit.
class LevelDraft {
 public:
  /// The loader's table: rows × columns of a level file.
  static constexpr int32_t kRows = 60;
  static constexpr int32_t kColumns = 11;
  /// Rows of the table a round level places on its board (the rest is never read).
  static constexpr int32_t kRoundRows = 30;
  static constexpr int32_t kFirstCode = 0;
  static constexpr int32_t kLastCode = 9;
  /// The shots of a new level.
  static constexpr int32_t kNewLimit = 20;

  GAME_MODE mode = GAME_CLASSIC;
  int32_t limit = kNewLimit;

  LevelDraft();
  /// The draft of a file the loader read; a malformed file gives what it read before
  /// the fault (its keywords), on an empty table.
  static LevelDraft fromFile(const LevelFile& file);

  /// Cell code at (row, column) of the table; 0 outside it.
  int32_t code(Vec2i cell) const;
  /// Puts the code in the cell; false when the cell is outside the rows the mode places
  /// or the code is no cell code, or the cell already holds it.
  bool paint(Vec2i cell, int32_t code);
  /// Rows of the table the mode places on the board.
  int32_t placedRows() const { return mode == GAME_ROUND ? kRoundRows : kRows; }
  const CellTable& table() const { return table_; }

  /// The level file this draft saves as.
  LevelFile file() const;
  /// The level file's text.
  std::string text() const;
  /// Why the loader would build no board from this draft, empty when it would. The
  /// caller says which table rows lie below the bottom border where the board rests.
  std::string problem(const std::function<bool(int32_t row)>& startsBelowBorder) const;

  bool operator==(const LevelDraft& other) const = default;

 private:
  CellTable table_;
};

}  // namespace bh
