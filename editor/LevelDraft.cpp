#include "editor/LevelDraft.h"

#include "board/LevelFileParser.h"
#include "board/LevelFileWriter.h"

namespace bh {

namespace {

bool isDragonCode(int32_t code) { return code == 7 || code == 8; }
/// Codes 1 to 5 place a colour, 6 a random one.
bool isColourCode(int32_t code) { return code >= 1 && code <= 6; }

}  // namespace

LevelDraft::LevelDraft() : table_(kRows, std::vector<int>(kColumns, 0)) {}

LevelDraft LevelDraft::fromFile(const LevelFile& file) {
  LevelDraft d;
  if (file.mode) d.mode = *file.mode;
  if (file.limit) d.limit = *file.limit;
  for (size_t r = 0; r < file.table.size() && r < d.table_.size(); ++r)
    for (size_t c = 0; c < file.table[r].size() && c < d.table_[r].size(); ++c) d.table_[r][c] = file.table[r][c];
  return d;
}

int32_t LevelDraft::code(Vec2i cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= kRows || cell.y >= kColumns) return 0;
  return table_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

bool LevelDraft::paint(Vec2i cell, int32_t code) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= placedRows() || cell.y >= kColumns) return false;
  if (code < kFirstCode || code > kLastCode || this->code(cell) == code) return false;
  table_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)] = code;
  return true;
}

LevelFile LevelDraft::file() const {
  LevelFile f;
  f.mode = mode;
  f.limit = limit;
  f.table = table_;
  f.ok = true;
  return f;
}

std::string LevelDraft::text() const { return LevelFileWriter().write(file()); }

std::string LevelDraft::problem(const std::function<bool(int32_t row)>& startsBelowBorder) const {
  LevelFileParser parser;
  parser.rows = kRows;
  parser.columns = kColumns;
  LevelFile read = parser.parse(text());
  if (!read.ok) return "line " + std::to_string(read.errorLine) + ": " + read.error;
  bool dragon = false, colour = false;
  int32_t lowest = -1;
  for (int32_t r = 0; r < placedRows(); ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      int32_t v = code({r, c});
      if (v == 0) continue;
      dragon = dragon || isDragonCode(v);
      colour = colour || isColourCode(v);
      lowest = r;
    }
  if (lowest >= 0 && startsBelowBorder(lowest))
    return "row " + std::to_string(lowest + 1) + " starts below the bottom border";
  if (!dragon) return "no dragon to free";
  if (!colour) return "no colour ball for the gun";
  return "";
}

}  // namespace bh
