#pragma once
#include <optional>
#include <random>
#include <vector>

#include "board/HexGrid.h"
#include "platform/core/Math.h"

namespace bh {
class Ball;
class Gunn;
class MatrixCore;
}  // namespace bh

namespace bh::check {

/// What a shot would do, judged on a copy of the board's grid.
struct ShotOutcome {
  int cleared = 0;
  int dropped = 0;
  int dragonsFreed = 0;
  /// No dragon is left in a cell afterwards.
  bool freesLast = false;
  /// How much the bot likes the shot; higher is better.
  double value = 0;
};

/// One shot the bot may play.
struct PlannedShot {
  /// Direction of the shot, degrees counter-clockwise from the x axis.
  float degrees = 90;
  /// Tap the gun first, so that the waiting ball flies.
  bool swap = false;
  /// World point to press and release at.
  Vec2 touch;
  /// The cell the shot is expected to rest in.
  Vec2i cell;
  ShotOutcome outcome;
};

/// Picks the bot's next shot: casts a fan of aims through the physics world as the aim
/// line does (following every wall bounce), finds the cell each would rest in, and plays
/// the loaded and the waiting ball into each on a copy of the grid, with the board's own
/// match and connectivity rules.
class AimPlanner {
 public:
  /// The best shot for the board and gun as they stand now; none when no aim rests in a
  /// cell or the gun holds no ball.
  std::optional<PlannedShot> plan(const MatrixCore& board, const Gunn& gun) const;
  /// A weaker player's shot: the loaded ball into the biggest group of its colour that an
  /// aim reaches straight or off one wall, with no thought for drops, dragons or the next
  /// ball; none as for plan.
  std::optional<PlannedShot> planGreedy(const MatrixCore& board, const Gunn& gun) const;
  /// An aim drawn evenly over the fan the planners try; none when the gun holds no ball.
  static std::optional<PlannedShot> randomAim(const Gunn& gun, std::mt19937& draw);

  /// The board's balls as plain data.
  static HexGrid gridOf(const MatrixCore& board);
  /// Plays a ball of the colour into the empty cell of the grid and judges the result.
  static ShotOutcome judge(const HexGrid& grid, Vec2i cell, int colour, std::optional<Vec2i> dadDragon);
  static std::optional<Vec2i> dadDragonOf(const MatrixCore& board);

  /// The shallowest and steepest aims tried, degrees above the horizontal, and the step.
  static constexpr float kLowestAim = 8;
  static constexpr float kAimStep = 0.5f;

  /// An aim of the fan and the cell it rests in.
  struct Landing {
    float degrees;
    Vec2i cell;
  };

 private:
  /// The aims of the fan that rest in a cell within `legs` straight flights (one more
  /// than the wall bounces), shallowest first.
  std::vector<Landing> landings(const MatrixCore& board, const Ball& ball, int legs) const;
  static PlannedShot shotAt(const Ball& loaded, float degrees, bool swap);
};

}  // namespace bh::check
