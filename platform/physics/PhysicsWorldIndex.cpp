#include "platform/physics/PhysicsWorldIndex.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
// Half a ball across: a board query reads about six rows of six cells.
constexpr float kCellSize = 0.5f;
// Shapes reaching further than this from their centre are large (world units).
constexpr float kLargeReach = 1.0f;
// Cells per shape at most; a grid spread wider gets coarser cells.
constexpr int kCellsPerShape = 8;
constexpr int kMinCells = 1024;
constexpr uint32_t kLarge = 0xffffffffu;

float reachOf(const IndexedShape& s) {
  return std::max({s.centre.x - s.lo.x, s.centre.y - s.lo.y, s.hi.x - s.centre.x,
                   s.hi.y - s.centre.y});
}
}  // namespace

bool PhysicsWorldIndex::small(const IndexedShape& s) {
  return reachOf(s) <= kLargeReach && std::isfinite(s.centre.x) && std::isfinite(s.centre.y);
}

void PhysicsWorldIndex::build() {
  large_.clear();
  reach_ = 0;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  size_t count = 0;
  for (const IndexedShape& s : added_) {
    if (!small(s)) {
      large_.push_back(s);
      continue;
    }
    reach_ = std::max(reach_, reachOf(s));
    lo = {std::min(lo.x, s.centre.x), std::min(lo.y, s.centre.y)};
    hi = {std::max(hi.x, s.centre.x), std::max(hi.y, s.centre.y)};
    ++count;
  }
  placeGrid(lo, hi, count);

  // Counting sort of the small shapes by cell.
  starts_.assign(size_t(width_) * height_ + 1, 0);
  cells_.clear();
  for (const IndexedShape& s : added_) {
    uint32_t c = small(s) ? uint32_t(row(s.centre.y) * width_ + column(s.centre.x)) : kLarge;
    cells_.push_back(c);
    if (c != kLarge) ++starts_[c + 1];
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  cursors_.assign(starts_.begin(), starts_.end() - 1);
  shapes_.resize(count);
  for (size_t i = 0; i < added_.size(); ++i)
    if (cells_[i] != kLarge) shapes_[cursors_[cells_[i]]++] = added_[i];
}

void PhysicsWorldIndex::placeGrid(Vec2 lo, Vec2 hi, size_t count) {
  if (count == 0) {
    origin_ = {};
    inverseCell_ = 1;
    width_ = height_ = 1;
    return;
  }
  float cell = kCellSize;
  auto across = [&](float span) { return int(std::min(span / cell, 1e6f)) + 1; };
  double limit = std::max<double>(kMinCells, double(kCellsPerShape) * count);
  while (double(across(hi.x - lo.x)) * across(hi.y - lo.y) > limit) cell *= 2;
  origin_ = lo;
  inverseCell_ = 1 / cell;
  width_ = across(hi.x - lo.x);
  height_ = across(hi.y - lo.y);
}

}  // namespace bh
