#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh::generate {

/// Tiles the boards of the levels, read from DIR/N.png (the simulator's screenshots at
/// 270 × 480), into one PNG: a chapter of ten a row, each tile the board's part of its
/// screen. A level without a screenshot leaves its tile dark; false with the reason.
bool writeContactSheet(const std::string& shotsDir, const std::vector<int32_t>& levels, const std::string& out,
                       std::string* error);

}  // namespace bh::generate
