#pragma once
#include <cstdint>

namespace bh {

enum GAME_MODE : int32_t { GAME_CLASSIC = 0, GAME_ROUND = 1 };

/// The level to play: mode first, level number (from 1) second.
struct LevelStruct {
  GAME_MODE gameMode = GAME_CLASSIC;
  int32_t level = 1;
  LevelStruct() = default;
  LevelStruct(GAME_MODE mode, int32_t lv) : gameMode(mode), level(lv) {}
};

}  // namespace bh
