// libFuzzer entry: any bytes go through the level parser; it must neither crash nor hang,
// and a success must hand over a full table of single-digit codes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/LevelFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bh::LevelFileParser parser;
  int modes = 0, limits = 0;
  parser.onMode = [&](int) { ++modes; };
  parser.onLimit = [&](int) { ++limits; };
  auto result = parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.ok) {
    if (result.table.size() != 60) std::abort();
    for (auto& row : result.table) {
      if (row.size() != 11) std::abort();
      for (int code : row)
        if (code < 0 || code > 9) std::abort();
    }
  } else if (result.errorLine <= 0 || result.error.empty() || !result.table.empty()) {
    std::abort();
  }
  return 0;
}
