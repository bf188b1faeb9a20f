#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

/// Cell codes of one level file, [row][column], row 0 at the top.
using CellTable = std::vector<std::vector<int>>;

/// What a level text holds. Keyword lines are reported through the callbacks as they
/// are met, so those before a malformed line have already taken effect.
struct LevelFileParser {
  struct Result {
    bool ok = false;
    CellTable table;
    /// 1-based line of the text that filled each grid row, in row order.
    std::vector<int> rowLines;
    /// 1-based line of the text where parsing stopped, and why (when !ok).
    int errorLine = 0;
    std::string error;
  };

  int rows = 60;
  int columns = 11;
  std::function<void(int)> onMode;
  std::function<void(int)> onLimit;

  Result parse(std::string_view text) const;
};

}  // namespace bh
