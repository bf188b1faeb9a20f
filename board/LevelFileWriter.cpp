/*
 * Writes the mode and limit lines that are set, then the grid as space-separated digits, leaving
 * out the empty rows at the bottom.
 */
#include "board/LevelFileWriter.h"

#include <algorithm>

namespace bh {

namespace {

bool holdsBall(const std::vector<int>& row) {
  return std::any_of(row.begin(), row.end(), [](int code) { return code != 0; });
}

}  // namespace

std::string LevelFileWriter::write(const LevelFile& level) const {
  std::string out;
  if (level.mode) out += "MODE " + std::to_string(static_cast<int>(*level.mode)) + "\n";
  if (level.limit) out += "LIMIT " + std::to_string(*level.limit) + "\n";
  size_t rows = level.table.size();
  while (rows > 0 && !holdsBall(level.table[rows - 1])) --rows;
  for (size_t r = 0; r < rows; ++r) {
    const std::vector<int>& row = level.table[r];
    // An empty row still takes its place, so the rows below keep their numbers.
    for (size_t c = 0; c < std::max<size_t>(row.size(), 1); ++c) {
      if (c > 0) out += ' ';
      // Codes must be 0 to 9 to give one digit; 10 would become ':', which the parser refuses. A
      // row without cells is written as "0".
      out += static_cast<char>('0' + (c < row.size() ? row[c] : 0));
    }
    out += '\n';
  }
  return out;
}

}  // namespace bh
