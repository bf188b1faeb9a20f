#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BallKind.h"
#include "platform/core/Math.h"
#include "run/LevelStruct.h"

namespace bh {

/// The board's cells as plain data: where each cell sits, which cells touch, and the
/// searches the board's rules run over the kinds in them. Cells are (row, column) pairs
/// as in `Box::locationIndex` (x the row, y the column); row 0 is the top row and odd
/// rows sit half a ball to the right. Searches list cells in the order the board's
/// sequences use them, so waves and rings come out in the same order every time.
class HexGrid {
 public:
  /// Distances between cell centres, world units.
  struct Spacing {
    float xSizeBox;     ///< between neighbours in a row
    float ySizeBox;     ///< between rows
    float sizeOneBall;  ///< a ball's diameter; odd rows are shifted by half of it
  };

  /// The cells touching one cell, at most six.
  struct Neighbours {
    std::array<Vec2i, 6> cells;
    int32_t count = 0;
    const Vec2i* begin() const { return cells.data(); }
    const Vec2i* end() const { return cells.data() + count; }
  };

  /// One ball of a clear list and the wave it explodes in, 0 first.
  struct ClearEntry {
    Vec2i cell;
    int32_t wave = 0;
    bool operator==(const ClearEntry&) const = default;
  };

  /// One ball the impact ripple reaches and the strength it is pushed with.
  struct RippleEntry {
    Vec2i cell;
    float force = 0;
    bool operator==(const RippleEntry&) const = default;
  };

  /// The impact ripple's walk: the cells it reached in order, the hit cell first, and
  /// the entry it stopped at (the list's length when it ran out of balls).
  struct Ripple {
    std::vector<RippleEntry> reached;
    int32_t stoppedAt = 0;
  };

  /// An empty grid of rows × columns cells (the board's `SUM_ROW` and `SUM_COL`, already
  /// enlarged for round mode), laid out for the mode.
  HexGrid(int32_t rows, int32_t columns, GAME_MODE mode, Spacing spacing);

  int32_t rows() const { return rows_; }
  int32_t columns() const { return columns_; }
  GAME_MODE mode() const { return mode_; }
  /// Whether the cell lies inside the grid.
  bool contains(Vec2i cell) const;

  /// The kind of the ball in the cell, `KIND_NONE` when it is empty.
  BallKind kind(Vec2i cell) const;
  /// Puts a ball of the kind in the cell, or empties it with `KIND_NONE`.
  void setKind(Vec2i cell, BallKind kind);
  /// Whether the cell holds a ball.
  bool holdsBall(Vec2i cell) const { return kind(cell) != KIND_NONE; }
  /// Whether any cell holds a ball of the kind.
  bool holdsKind(BallKind kind) const;

  /// The centre of the cell in the container's frame, world units, computed exactly as
  /// the grid builder places it.
  Vec2 localPosition(Vec2i cell) const;
  /// The cells whose centres lie within the radius of a point in the container's frame
  /// (world units), row by row.
  std::vector<Vec2i> cellsWithin(Vec2 local, float radius) const;

  /// The cells touching the cell that lie inside the grid, in the order: above left,
  /// above right, left, right, below left, below right.
  Neighbours neighbours(Vec2i cell) const;
  /// Whether one of the cells touching the cell holds a ball.
  bool touchesBall(Vec2i cell) const;
  /// How many steps from cell to cell separate two cells.
  static int32_t steps(Vec2i a, Vec2i b);
  /// The cells exactly `distance` steps from the centre cell, nearest centre first,
  /// ties row by row: the order a circle query over the cells returns them in.
  std::vector<Vec2i> ring(Vec2i centre, int32_t distance) const;

  /// The colour clear of the ball in `hit`: breadth first through touching balls of
  /// its kind; a ball's wave is its distance in steps from the hit cell.
  std::vector<ClearEntry> sameColourGroup(Vec2i hit) const;
  /// A classic board's lightning: column by column, the ball of the hit row and then
  /// the one of the row above it, all in wave 0.
  std::vector<ClearEntry> lightningRows(Vec2i hit) const;
  /// The bomb in `hit` (wave 0), then the balls one step away, then those two steps
  /// away, each ring one wave later; a ring without balls takes no wave.
  std::vector<ClearEntry> bombRings(Vec2i hit) const;

  /// The impact ripple from the ball in `hit` with the starting strength (the hit cell
  /// is listed with it): breadth first through balls of every kind, each ring pushed
  /// 0.1 weaker than the one inside it, in single precision, until the strength a ball
  /// would pass on is no longer above 0.
  Ripple ripple(Vec2i hit, float force) const;

  /// The cells whose balls anchor the board: in classic mode every ball of row 0,
  /// column by column; in round mode the dad dragon's cell, when it still holds a ball.
  std::vector<Vec2i> anchors(std::optional<Vec2i> dadDragon) const;
  /// Every ball linked to the anchors through touching balls of any kind: the anchors
  /// first, then breadth first from all of them at once.
  std::vector<Vec2i> linkedTo(const std::vector<Vec2i>& anchors) const;
  /// The balls not in `linked`, row by row: what a connectivity pass cuts loose.
  std::vector<Vec2i> ballsOutside(const std::vector<Vec2i>& linked) const;
  /// The colour kinds of the balls in the cells, each once, in order of first appearance.
  std::vector<int32_t> coloursIn(const std::vector<Vec2i>& cells) const;

 private:
  size_t indexOf(Vec2i cell) const;
  double squaredDistance(Vec2i a, Vec2i b) const;
  template <class Entry, class Takes, class Make, class Goes>
  int32_t breadthFirst(std::vector<Entry>& list, Takes takes, Make make, Goes goesOn) const;

  int32_t rows_;
  int32_t columns_;
  GAME_MODE mode_;
  Spacing spacing_;
  Vec2 origin_;
  std::vector<BallKind> kinds_;
};

}  // namespace bh
