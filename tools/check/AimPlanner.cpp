#include "tools/check/AimPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <random>

#include "board/Ball.h"
#include "board/Box.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "shooter/Gunn.h"

namespace bh::check {

namespace {

// Further than any shot flies in view, and more bounces than one crosses it with.
constexpr float kReach = 100;
constexpr int kMaxLegs = 6;
// The greedy player sees a shot straight up its line or off one wall, as the aim line shows.
constexpr int kGreedyLegs = 2;
// How far from the ball the bot touches: far enough that even its shallowest aim is above
// the line under which touches never aim.
constexpr float kTouchDistance = 5;
// How far a resting ball looks for its cell, as the ball does.
constexpr float kCellSearch = 5.5f;

bool isTarget(BallKind kind) { return kind == KIND_BABY_DRAGON || kind == KIND_DAD_DRAGON; }

bool roundMode() { return GameController::currentLevel().gameMode == GAME_ROUND; }

// Where the ball's centre comes to rest when fired along the direction from its place:
// it bounces off the walls (and off the top border of a round board) and stops at the
// first ball (or at a classic board's top border). None when it never reaches a ball.
std::optional<Vec2> restPoint(const Physics& physics, const CircleCollider& mover, Vec2 from, Vec2 direction,
                              int legs) {
  bool round = roundMode();
  for (int leg = 0; leg < legs; ++leg) {
    std::optional<CircleCastHit> hit = physics.circleCast(mover, from, from + direction * kReach);
    if (!hit) return std::nullopt;
    const GameObject& obstacle = *hit->collider->gameObject();
    if (obstacle.compareTag("Ball") || (!round && obstacle.compareTag("TopMatrix"))) return hit->centre;
    if (!obstacle.compareTag("Border") && !obstacle.compareTag("TopMatrix")) return std::nullopt;
    direction = direction - hit->normal * (2 * dot(direction, hit->normal));
    from = hit->centre;
  }
  return std::nullopt;
}

std::vector<Vec2i> targetsIn(const HexGrid& grid) {
  std::vector<Vec2i> found;
  for (int32_t r = 0; r < grid.rows(); ++r)
    for (int32_t c = 0; c < grid.columns(); ++c)
      if (isTarget(grid.kind({r, c}))) found.push_back({r, c});
  return found;
}

int32_t stepsToNearest(Vec2i cell, const std::vector<Vec2i>& targets) {
  int32_t best = std::numeric_limits<int32_t>::max();
  for (Vec2i t : targets) best = std::min(best, HexGrid::steps(cell, t));
  return best;
}

// Balls taken off near a dragon bring it closer to falling free.
double nearness(int32_t steps) { return std::max(0, 5 - steps) * 5.0; }

}  // namespace

std::optional<Vec2i> AimPlanner::dadDragonOf(const MatrixCore& board) {
  if (board.parentDragon) return board.parentDragon->locationIndex;
  return std::nullopt;
}

HexGrid AimPlanner::gridOf(const MatrixCore& board) {
  HexGrid grid(board.SUM_ROW, board.SUM_COL, GameController::currentLevel().gameMode,
               {board.xSizeBox, board.ySizeBox, board.sizeOneBall});
  for (const auto& row : board.boxMatrix)
    for (const Ref<Box>& cell : row)
      if (cell && cell->ballAttached && grid.contains(cell->locationIndex))
        grid.setKind(cell->locationIndex, static_cast<BallKind>(cell->ballAttached->ballType));
  return grid;
}

ShotOutcome AimPlanner::judge(const HexGrid& before, Vec2i cell, int colour, std::optional<Vec2i> dadDragon) {
  std::vector<Vec2i> targets = targetsIn(before);
  HexGrid grid = before;
  grid.setKind(cell, static_cast<BallKind>(colour));
  std::vector<HexGrid::ClearEntry> group = grid.sameColourGroup(cell);
  ShotOutcome out;
  if (group.size() >= 3) {
    out.cleared = static_cast<int>(group.size());
    for (const HexGrid::ClearEntry& e : group) {
      out.value += nearness(stepsToNearest(e.cell, targets));
      grid.setKind(e.cell, KIND_NONE);
    }
    std::vector<Vec2i> linked = grid.linkedTo(grid.anchors(dadDragon));
    std::vector<Vec2i> loose = grid.ballsOutside(linked);
    // A round board frees its dad dragon, and drops the rest, once nothing touches it.
    if (grid.mode() == GAME_ROUND && linked.size() <= 1) loose = grid.ballsOutside({});
    for (Vec2i c : loose) {
      if (isTarget(grid.kind(c))) out.dragonsFreed += 1;
      else out.dropped += 1;
      out.value += nearness(stepsToNearest(c, targets));
      grid.setKind(c, KIND_NONE);
    }
  } else {
    // A ball that sticks covers what it lands beside; beside one of its colour it at
    // least sets up the next clear.
    out.value -= 30;
    if (group.size() == 2) out.value += 12;
    if (stepsToNearest(cell, targets) <= 1) out.value -= grid.mode() == GAME_ROUND ? 60 : 25;
  }
  out.freesLast = !grid.holdsKind(KIND_BABY_DRAGON) && !grid.holdsKind(KIND_DAD_DRAGON);
  out.value += 3000.0 * out.dragonsFreed + 10.0 * out.cleared + 14.0 * out.dropped;
  if (out.freesLast) out.value += 1e6;
  return out;
}

PlannedShot AimPlanner::shotAt(const Ball& loaded, float degrees, bool swap) {
  float rad = degrees * kDeg2Rad;
  Vec2 from = loaded.transform().position().xy();
  PlannedShot shot;
  shot.degrees = degrees;
  shot.swap = swap;
  shot.touch = from + Vec2{std::cos(rad), std::sin(rad)} * kTouchDistance;
  return shot;
}

std::vector<AimPlanner::Landing> AimPlanner::landings(const MatrixCore& board, const Ball& ball, int legs) const {
  std::vector<Landing> found;
  if (!ball.circleCollider) return found;
  const Physics& physics = engine().physics();
  Vec2 from = ball.transform().position().xy();
  bool classic = !roundMode();
  auto fits = [&](const Box& box) {
    return !box.ballAttached && ((classic && box.locationIndex.x == 0) || board.touchesBall(box));
  };
  for (float deg = kLowestAim; deg <= 180 - kLowestAim; deg += kAimStep) {
    Vec2 direction{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
    std::optional<Vec2> rest = restPoint(physics, *ball.circleCollider, from, direction, legs);
    if (!rest) continue;
    if (const Box* cell = board.nearestCell(*rest, kCellSearch, fits)) found.push_back({deg, cell->locationIndex});
  }
  return found;
}

// Aims that land in the same cell come in runs; the middle of a run is the aim that
// forgives the most. Calls visit(middle, run length) once a run.
template <class Visit>
static void forEachRun(const std::vector<AimPlanner::Landing>& found, Visit visit) {
  for (size_t first = 0; first < found.size();) {
    size_t last = first;
    while (last + 1 < found.size() && found[last + 1].cell == found[first].cell &&
           found[last + 1].degrees - found[last].degrees <= AimPlanner::kAimStep * 1.5f)
      ++last;
    size_t run = last - first + 1;
    visit(found[first + run / 2], run);
    first = last + 1;
  }
}

std::optional<PlannedShot> AimPlanner::plan(const MatrixCore& board, const Gunn& gun) const {
  const Ball* loaded = gun.fireBall.get();
  if (!loaded) return std::nullopt;
  std::vector<int> colours{loaded->ballType};
  if (const Ball* waiting = gun.secondBall.get(); waiting && waiting->ballType != loaded->ballType)
    colours.push_back(waiting->ballType);
  HexGrid grid = gridOf(board);
  std::optional<Vec2i> dad = dadDragonOf(board);

  std::optional<PlannedShot> best;
  double bestValue = -std::numeric_limits<double>::infinity();
  // Runs apart (straight and off a wall) often end in the same cell: judged once.
  std::map<std::tuple<int32_t, int32_t, int>, ShotOutcome> judged;
  forEachRun(landings(board, *loaded, kMaxLegs), [&](const Landing& middle, size_t run) {
    for (size_t k = 0; k < colours.size(); ++k) {
      auto [at, fresh] = judged.try_emplace({middle.cell.x, middle.cell.y, colours[k]});
      if (fresh) at->second = judge(grid, middle.cell, colours[k], dad);
      const ShotOutcome& outcome = at->second;
      // A swap costs nothing but must earn its place; a wide run forgives a small error.
      double value = outcome.value + std::min<double>(static_cast<double>(run), 6) - (k > 0 ? 1 : 0);
      if (value <= bestValue) continue;
      bestValue = value;
      best = shotAt(*loaded, middle.degrees, k > 0);
      best->cell = middle.cell;
      best->outcome = outcome;
    }
  });
  return best;
}

std::optional<PlannedShot> AimPlanner::planGreedy(const MatrixCore& board, const Gunn& gun) const {
  const Ball* loaded = gun.fireBall.get();
  if (!loaded) return std::nullopt;
  HexGrid grid = gridOf(board);
  std::optional<PlannedShot> best;
  size_t bestGroup = 0, bestRun = 0;
  forEachRun(landings(board, *loaded, kGreedyLegs), [&](const Landing& middle, size_t run) {
    HexGrid after = grid;
    after.setKind(middle.cell, static_cast<BallKind>(loaded->ballType));
    size_t group = after.sameColourGroup(middle.cell).size();
    // Of two equal groups it takes the one that is easier to hit.
    if (group < bestGroup || (group == bestGroup && run <= bestRun)) return;
    bestGroup = group;
    bestRun = run;
    best = shotAt(*loaded, middle.degrees, false);
    best->cell = middle.cell;
    best->outcome = judge(grid, middle.cell, loaded->ballType, dadDragonOf(board));
  });
  return best;
}

std::optional<PlannedShot> AimPlanner::randomAim(const Gunn& gun, std::mt19937& draw) {
  const Ball* loaded = gun.fireBall.get();
  if (!loaded) return std::nullopt;
  // Raw draws scaled by our own formula, so a seed aims the same on every library.
  double unit = static_cast<double>(draw()) / 4294967296.0;
  return shotAt(*loaded, kLowestAim + static_cast<float>(unit) * (180 - 2 * kLowestAim), false);
}

}  // namespace bh::check
