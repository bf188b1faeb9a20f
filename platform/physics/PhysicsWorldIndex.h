#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class Collider;
class GameObject;

/// A collider's world shape as the queries see it.
struct IndexedShape {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  /// Creation order of the collider: breaks ties between equal distances.
  uint64_t order = 0;
  Vec2 centre;
  bool box = false;
  float radius = 0;
  /// Unit x axis of the box and its half extents, world units.
  Vec2 axis{1, 0};
  Vec2 half;
  /// World bounding box.
  Vec2 lo, hi;

  /// Whether the shape meets the closed disc (a point when radius is 0).
  bool overlapsCircle(Vec2 c, float r) const {
    Vec2 d = c - centre;
    if (!box) {
      float reach = r + radius;
      return d.sqrLength() <= reach * reach;
    }
    Vec2 local{dot(d, axis), d.y * axis.x - d.x * axis.y};
    Vec2 outside{local.x - std::clamp(local.x, -half.x, half.x),
                 local.y - std::clamp(local.y, -half.y, half.y)};
    return outside.sqrLength() <= r * r;
  }
};

/// Private to the physics world: a uniform grid of the shapes, rebuilt in one pass when
/// poses change, so the many small circle queries of a board pass read a few short runs
/// of memory each and allocate nothing. A small shape sits in the cell of its centre
/// only and a query widens its box by the largest small shape's reach; the few large
/// shapes (walls) are looked at by every query. The few shapes of moving bodies are
/// kept apart, in a list every query reads, so a flying ball does not rebuild the grid.
class PhysicsWorldIndex {
 public:
  void clear() {
    added_.clear();
    moving_.clear();
  }
  void add(const IndexedShape& shape) { added_.push_back(shape); }
  /// Sorts the shapes added since clear into the grid.
  void build();
  void clearMoving() { moving_.clear(); }
  void addMoving(const IndexedShape& shape) { moving_.push_back(shape); }

  /// Calls f once for every shape whose bounding box meets the box [lo, hi].
  template <class F>
  void forEachNear(Vec2 lo, Vec2 hi, F&& f) const {
    auto visit = [&](const IndexedShape& s) {
      if (s.lo.x <= hi.x && lo.x <= s.hi.x && s.lo.y <= hi.y && lo.y <= s.hi.y) f(s);
    };
    for (const IndexedShape& s : large_) visit(s);
    for (const IndexedShape& s : moving_) visit(s);
    if (shapes_.empty()) return;
    int x0 = column(lo.x - reach_), x1 = column(hi.x + reach_);
    int y0 = row(lo.y - reach_), y1 = row(hi.y + reach_);
    // The cells of one row are neighbours in memory: one run of shapes per row.
    for (int y = y0; y <= y1; ++y) {
      uint32_t end = starts_[y * width_ + x1 + 1];
      for (uint32_t k = starts_[y * width_ + x0]; k < end; ++k) visit(shapes_[k]);
    }
  }

 private:
  int column(float x) const { return clampCell((x - origin_.x) * inverseCell_, width_); }
  int row(float y) const { return clampCell((y - origin_.y) * inverseCell_, height_); }
  // Shapes and queries beyond the grid fall into its edge cells, which keeps every
  // shape inside the cells its query reads.
  static int clampCell(float v, int cells) {
    if (!(v > 0)) return 0;  // NaN too
    return v >= float(cells - 1) ? cells - 1 : int(v);
  }
  static bool small(const IndexedShape& s);
  void placeGrid(Vec2 lo, Vec2 hi, size_t count);

  std::vector<IndexedShape> added_, shapes_, large_, moving_;  // shapes_ in cell order
  std::vector<uint32_t> starts_;  // cell i holds shapes_[starts_[i] .. starts_[i + 1])
  std::vector<uint32_t> cells_;  // cell of each added shape, or a mark for a large one
  std::vector<uint32_t> cursors_;
  Vec2 origin_;
  float inverseCell_ = 1;
  int width_ = 1, height_ = 1;
  float reach_ = 0;  // largest half extent of a small shape
};

}  // namespace bh
