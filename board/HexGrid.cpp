#include "board/HexGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bh {

namespace {

// The layout the level files were drawn for. The grid's centre line sits this far left
// of the container's, and rows hang from this drop below the height factor.
constexpr float kLeftShift = 0.2450001f;
constexpr float kTopDrop = 19.5132f;
// A round board is placed as if it had this many half-rows, so that cell (13, 10),
// where its dad dragon sits, lands on the container's origin: the centre it turns about.
constexpr int32_t kRoundHeightFactor = 36;

Vec2i cellOf(Vec2i cell) { return cell; }
template <class Entry>
Vec2i cellOf(const Entry& entry) {
  return entry.cell;
}

// Each ripple ring is pushed a tenth weaker, in float: the fifth ring depends on it.
float weaker(float force) { return force - 0.1f; }

bool odd(int32_t row) { return row % 2 == 1; }

}  // namespace

HexGrid::HexGrid(int32_t rows, int32_t columns, GAME_MODE mode, Spacing spacing)
    : rows_(rows), columns_(columns), mode_(mode), spacing_(spacing) {
  assert(rows > 0 && columns > 0);
  int32_t heightFactor = mode == GAME_ROUND ? kRoundHeightFactor : rows / 2;
  origin_ = {spacing.xSizeBox * (static_cast<float>(columns) - 0.5f) * -0.5f - kLeftShift,
             spacing.ySizeBox * static_cast<float>(heightFactor) - kTopDrop};
  kinds_.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), KIND_NONE);
}

bool HexGrid::contains(Vec2i cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < rows_ && cell.y < columns_;
}

size_t HexGrid::indexOf(Vec2i cell) const {
  assert(contains(cell));
  return static_cast<size_t>(cell.x) * static_cast<size_t>(columns_) + static_cast<size_t>(cell.y);
}

BallKind HexGrid::kind(Vec2i cell) const { return kinds_[indexOf(cell)]; }

void HexGrid::setKind(Vec2i cell, BallKind kind) {
  assert(kind >= KIND_NONE && kind <= KIND_BLOCKER);
  kinds_[indexOf(cell)] = kind;
}

bool HexGrid::holdsKind(BallKind kind) const {
  return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
}

// ---------------------------------------------------------------- positions

Vec2 HexGrid::localPosition(Vec2i cell) const {
  assert(contains(cell));
  return {origin_.x + spacing_.xSizeBox * static_cast<float>(cell.y) +
              (odd(cell.x) ? spacing_.sizeOneBall * 0.5f : 0.0f),
          origin_.y - spacing_.ySizeBox * static_cast<float>(cell.x)};
}

std::vector<Vec2i> HexGrid::cellsWithin(Vec2 local, float radius) const {
  // The rows and columns a box around the circle covers; a point far off the grid, or
  // not a number, covers none.
  auto span = [](float centre, float half, int32_t size, int32_t& first, int32_t& last) {
    float lo = std::ceil(centre - half), hi = std::floor(centre + half);
    if (!(lo <= hi) || hi < 0 || lo > static_cast<float>(size - 1)) return false;
    first = lo < 0 ? 0 : static_cast<int32_t>(lo);
    last = hi > static_cast<float>(size - 1) ? size - 1 : static_cast<int32_t>(hi);
    return true;
  };
  std::vector<Vec2i> found;
  int32_t firstRow = 0, lastRow = 0;
  if (!span((origin_.y - local.y) / spacing_.ySizeBox, radius / spacing_.ySizeBox, rows_, firstRow, lastRow))
    return found;
  for (int32_t r = firstRow; r <= lastRow; ++r) {
    float shift = odd(r) ? spacing_.sizeOneBall * 0.5f : 0.0f;
    int32_t firstColumn = 0, lastColumn = 0;
    if (!span((local.x - origin_.x - shift) / spacing_.xSizeBox, radius / spacing_.xSizeBox, columns_, firstColumn,
              lastColumn))
      continue;
    for (int32_t c = firstColumn; c <= lastColumn; ++c)
      if ((localPosition({r, c}) - local).sqrLength() <= radius * radius) found.push_back({r, c});
  }
  return found;
}

// ---------------------------------------------------------------- neighbours and rings

HexGrid::Neighbours HexGrid::neighbours(Vec2i cell) const {
  assert(contains(cell));
  int32_t row = cell.x, col = cell.y;
  // Odd rows sit half a ball to the right, so their upper and lower pairs start one column later.
  int32_t left = odd(row) ? col : col - 1;
  const Vec2i around[6] = {{row - 1, left}, {row - 1, left + 1}, {row, col - 1},
                           {row, col + 1},  {row + 1, left},     {row + 1, left + 1}};
  Neighbours found;
  for (Vec2i next : around)
    if (contains(next)) found.cells[static_cast<size_t>(found.count++)] = next;
  return found;
}

bool HexGrid::touchesBall(Vec2i cell) const {
  Neighbours around = neighbours(cell);
  return std::any_of(around.begin(), around.end(), [&](Vec2i next) { return holdsBall(next); });
}

// In axial coordinates (the column less the half-rows above) a step changes q, r or
// both by one in opposite directions.
int32_t HexGrid::steps(Vec2i a, Vec2i b) {
  auto q = [](Vec2i c) { return c.y - (c.x - (c.x & 1)) / 2; };
  int32_t dq = q(a) - q(b), dr = a.x - b.x;
  return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

// From the lattice itself, not from placed positions: cells at the same distance tie
// exactly and keep their order row by row.
double HexGrid::squaredDistance(Vec2i a, Vec2i b) const {
  double dx = (b.y - a.y) * static_cast<double>(spacing_.xSizeBox) +
              ((b.x & 1) - (a.x & 1)) * static_cast<double>(spacing_.sizeOneBall) * 0.5;
  double dy = (b.x - a.x) * static_cast<double>(spacing_.ySizeBox);
  return dx * dx + dy * dy;
}

std::vector<Vec2i> HexGrid::ring(Vec2i centre, int32_t distance) const {
  assert(contains(centre) && distance >= 0);
  std::vector<Vec2i> found;
  for (int32_t r = centre.x - distance; r <= centre.x + distance; ++r)
    for (int32_t c = centre.y - distance; c <= centre.y + distance; ++c)
      if (contains({r, c}) && steps({r, c}, centre) == distance) found.push_back({r, c});
  std::stable_sort(found.begin(), found.end(), [&](Vec2i a, Vec2i b) {
    return squaredDistance(a, centre) < squaredDistance(b, centre);
  });
  return found;
}

// ---------------------------------------------------------------- searches

// Grows the list breadth first from the entries already in it: each entry in turn,
// while `goesOn` lets it, offers the unlisted balls touching it to `takes`, and `make`
// turns each one taken into the entry appended. Returns the entry the walk stopped at.
template <class Entry, class Takes, class Make, class Goes>
int32_t HexGrid::breadthFirst(std::vector<Entry>& list, Takes takes, Make make, Goes goesOn) const {
  std::vector<uint8_t> listed(kinds_.size(), 0);
  for (const Entry& entry : list) listed[indexOf(cellOf(entry))] = 1;
  for (size_t i = 0; i < list.size(); ++i) {
    const Entry from = list[i];  // a copy: appending may move the list
    if (!goesOn(from)) return static_cast<int32_t>(i);
    for (Vec2i next : neighbours(cellOf(from))) {
      uint8_t& seen = listed[indexOf(next)];
      if (seen || !holdsBall(next) || !takes(from, next)) continue;
      seen = 1;
      list.push_back(make(from, next));
    }
  }
  return static_cast<int32_t>(list.size());
}

std::vector<HexGrid::ClearEntry> HexGrid::sameColourGroup(Vec2i hit) const {
  assert(holdsBall(hit));
  BallKind shot = kind(hit);
  std::vector<ClearEntry> group{{hit, 0}};
  breadthFirst(
      group, [&](const ClearEntry&, Vec2i cell) { return kind(cell) == shot; },
      [](const ClearEntry& from, Vec2i cell) { return ClearEntry{cell, from.wave + 1}; },
      [](const ClearEntry&) { return true; });
  return group;
}

std::vector<HexGrid::ClearEntry> HexGrid::lightningRows(Vec2i hit) const {
  assert(contains(hit));
  std::vector<ClearEntry> cleared;
  for (int32_t c = 0; c < columns_; ++c)
    for (int32_t r : {hit.x, hit.x - 1})
      if (r >= 0 && holdsBall({r, c})) cleared.push_back({{r, c}, 0});
  return cleared;
}

std::vector<HexGrid::ClearEntry> HexGrid::bombRings(Vec2i hit) const {
  assert(holdsBall(hit));
  std::vector<ClearEntry> cleared{{hit, 0}};
  int32_t wave = 1;
  for (int32_t distance : {1, 2}) {
    size_t before = cleared.size();
    for (Vec2i cell : ring(hit, distance))
      if (holdsBall(cell)) cleared.push_back({cell, wave});
    if (cleared.size() > before) wave += 1;
  }
  return cleared;
}

HexGrid::Ripple HexGrid::ripple(Vec2i hit, float force) const {
  assert(holdsBall(hit));
  Ripple walk{{{hit, force}}, 0};
  walk.stoppedAt = breadthFirst(
      walk.reached, [](const RippleEntry&, Vec2i) { return true; },
      [](const RippleEntry& from, Vec2i cell) { return RippleEntry{cell, weaker(from.force)}; },
      [](const RippleEntry& from) { return weaker(from.force) > 0; });
  return walk;
}

std::vector<Vec2i> HexGrid::anchors(std::optional<Vec2i> dadDragon) const {
  std::vector<Vec2i> found;
  if (mode_ == GAME_ROUND) {
    if (dadDragon && contains(*dadDragon) && holdsBall(*dadDragon)) found.push_back(*dadDragon);
    return found;
  }
  for (int32_t c = 0; c < columns_; ++c)
    if (holdsBall({0, c})) found.push_back({0, c});
  return found;
}

std::vector<Vec2i> HexGrid::linkedTo(const std::vector<Vec2i>& anchors) const {
  std::vector<Vec2i> linked = anchors;
  breadthFirst(
      linked, [](Vec2i, Vec2i) { return true; }, [](Vec2i, Vec2i cell) { return cell; },
      [](Vec2i) { return true; });
  return linked;
}

std::vector<Vec2i> HexGrid::ballsOutside(const std::vector<Vec2i>& linked) const {
  std::vector<uint8_t> inside(kinds_.size(), 0);
  for (Vec2i cell : linked) inside[indexOf(cell)] = 1;
  std::vector<Vec2i> loose;
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t c = 0; c < columns_; ++c)
      if (holdsBall({r, c}) && !inside[indexOf({r, c})]) loose.push_back({r, c});
  return loose;
}

std::vector<int32_t> HexGrid::coloursIn(const std::vector<Vec2i>& cells) const {
  std::vector<int32_t> colours;
  for (Vec2i cell : cells) {
    BallKind k = kind(cell);
    if (isColourKind(k) && std::find(colours.begin(), colours.end(), k) == colours.end()) colours.push_back(k);
  }
  return colours;
}

}  // namespace bh
