#pragma once
#include <string_view>

#include "board/LevelFile.h"

namespace bh {

/// Reads a level text into the value it holds.
struct LevelFileParser {
  int rows = 60;
  int columns = 11;

  LevelFile parse(std::string_view text) const;
};

}  // namespace bh
