#pragma once
#include <cstdint>

#include "board/BallKind.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"

namespace bh {

class Ball;

/// The grid of a level stands.
struct BoardBuilt {
  /// Every ball placed, dragons included.
  int32_t ballsPlaced = 0;
  /// Baby and dad dragons: the rescues that win the level.
  int32_t dragons = 0;
};

/// The clear list of a shot has exploded and what it cut loose is falling.
struct BoardClear {
  int32_t cleared = 0;
  int32_t fallen = 0;
  /// The shot was a special ball.
  bool special = false;
};

/// Points for one ball.
struct BoardScore {
  int32_t points = 0;
  /// The ball that earned them, alive while the news goes out: bursting, or just caught by
  /// the bottom border. The effects show the points where it is.
  const Ball* ball = nullptr;
};

/// A dragon of the board and where it is in the world.
struct BoardDragon {
  BallKind kind = KIND_BABY_DRAGON;
  Vec3 position;
};

/// What the board reports as it happens; the level controller and the HUD listen.
struct BoardEvents {
  Signal<BoardBuilt> built;
  /// A shot came to rest in this cell (row, column).
  Signal<Vec2i> landed;
  /// Points for one ball: burst, or caught by the bottom border.
  Signal<BoardScore> scored;
  /// A connectivity pass cut this many balls loose (passes that cut none stay silent).
  Signal<int32_t> dropped;
  /// A dragon broke out of its ball.
  Signal<BoardDragon> dragonFreed;
  /// A freed dragon's ball is gone; its flying copy takes over from here.
  Signal<BoardDragon> dragonFliesOff;
  Signal<BoardClear> cleared;
  /// The out-of-shots check is due: whether a rescue target still sits in a cell.
  Signal<bool> targetsChecked;
  /// The shot the gun fired has ended.
  Signal<> shotEnded;
};

}  // namespace bh
