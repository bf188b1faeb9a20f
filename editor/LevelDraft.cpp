/*
 * Holds the editable level as a fixed table of 60 by 11 codes and converts it to and from level
 * file form. Painting is limited to the rows the current mode places, but a mode change leaves the
 * other rows in the table. The playability test parses the same text a save would write.
 */
#include "editor/LevelDraft.h"

#include "board/LevelFileParser.h"
#include "board/LevelFileWriter.h"
#include "board/MatrixCore.h"

namespace bh {

namespace {

// A line of 0 or less adds no prefix, so an empty reason stays empty and still means no problem.
std::string atLine(int line, const std::string& why) {
  return line > 0 ? "line " + std::to_string(line) + ": " + why : why;
}

}  // namespace

LevelDraft::LevelDraft() : table_(kRows, std::vector<int>(kColumns, 0)) {}

LevelDraft LevelDraft::fromFile(const LevelFile& file) {
  LevelDraft d;
  if (file.mode) d.mode = *file.mode;
  if (file.limit) d.limit = *file.limit;
  // Cells beyond the table are dropped; rows or columns the file lacks stay 0.
  for (size_t r = 0; r < file.table.size() && r < d.table_.size(); ++r)
    for (size_t c = 0; c < file.table[r].size() && c < d.table_[r].size(); ++c) d.table_[r][c] = file.table[r][c];
  return d;
}

int32_t LevelDraft::code(Vec2i cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= kRows || cell.y >= kColumns) return 0;
  return table_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

bool LevelDraft::paint(Vec2i cell, int32_t code) {
  // In round mode rows from 30 on are refused here, though code still reads them.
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
  if (!read.ok) return atLine(read.errorLine, read.error);
  MatrixCore::Unplayable problem = MatrixCore::unplayable(read, read.limit.value_or(0), placedRows(), startsBelowBorder);
  return atLine(problem.line, problem.why);
}

}  // namespace bh
