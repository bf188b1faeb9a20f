#pragma once
#include <string>

#include "board/LevelFile.h"

namespace bh {

/// Writes a level as the plain text LevelFileParser reads back into the same value: the
/// MODE and LIMIT lines first, then one grid line per row down to the last row that
/// holds a ball, every column written.
struct LevelFileWriter {
  std::string write(const LevelFile& level) const;
};

}  // namespace bh
