/*
 * Builds the board from a level file, clears and drops balls after a shot, and slides a classic
 * board to keep its lowest ball in range. Loading leads to buildLevel, which checks that the level
 * can be played and then creates cells and balls. A landed shot goes through startDestroy to a
 * clear list, a timed explosion sequence and a search for balls that lost their link, and ends
 * with endShot. The scene's cells in boxMatrix and the plain kinds in grid_ describe the same
 * board, so both must change together. Other parts hear of results through events.
 */
#include "board/MatrixCore.h"

#include <algorithm>
#include <cmath>

#include "board/Ball.h"
#include "board/BotBorder.h"
#include "board/Box.h"
#include "board/LevelFileParser.h"
#include "board/LockLevelRounded.h"
#include "board/StaticSpriteGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "run/Progress.h"

namespace bh {

namespace {

bool classicMode() { return Progress::of(engine()).currentLevel.gameMode == GAME_CLASSIC; }
/// Cell codes of a baby dragon and of the dad dragon.
bool isDragonCode(int32_t code) { return code == 7 || code == 8; }

}  // namespace

void MatrixCore::awake() {
  engine().services().claim(this);
}

// Levels past SUM_LV cycle through the last SIZE_LOOP files. With SUM_LV 100 and SIZE_LOOP 10,
// level 101 gives 91, level 110 gives 100 and level 111 gives 91 again.
int32_t MatrixCore::fileNumberForLevel(int32_t level) const {
  if (level <= SUM_LV) return level;
  return SUM_LV + 1 - SIZE_LOOP + (level - SUM_LV - 1) % SIZE_LOOP;
}

std::optional<LevelFile> MatrixCore::LoadDataFromLocal(int32_t currentLevel) {
  // Kept because reportMalformed names the file later, when the level number is no longer at hand.
  loadedFile_ = fileNumberForLevel(currentLevel);
  std::string path = "Levels/" + std::to_string(loadedFile_);
  TextFault fault;
  std::optional<std::string> text = engine().resources().loadText(path, &fault);
  if (!text) {
    std::string file = engine().resources().filePath(path + ".txt");
    if (fault.missing) {
      loadFailure_ = "there is no level file " + path + ".txt";
      engine().log("level: no level file " + file + " (check --assets)");
    } else {
      loadFailure_ = path + ".txt " + fault.why;
      engine().log("level: " + file + " " + fault.why + "; no board was built");
    }
    return std::nullopt;
  }
  loadFailure_.clear();
  LevelFileParser parser;
  // SUM_ROW and SUM_COL are still the table's size here; initMatrixs replaces them with the grid's
  // size, which is larger in columns for a round board.
  parser.rows = SUM_ROW;
  parser.columns = SUM_COL;
  return parser.parse(*text);
}

void MatrixCore::buildLevel(const LevelFile& file, int32_t shots) {
  // Done before the ok test because keywords read ahead of a faulty line still count. The steps
  // below take the mode from the progress instead, so that must already be set for this level.
  if (file.mode)
    if (LockLevelRounded* lock = roundLock()) lock->setEnabled(*file.mode != GAME_CLASSIC);
  if (!file.ok) {
    reportMalformed(file.errorLine, file.error);
    return;
  }
  bool round = Progress::of(engine()).currentLevel.gameMode == GAME_ROUND;
  // A round board places the first half of the table.
  int32_t placedRows = round ? SUM_ROW / 2 : SUM_ROW;
  auto belowBorder = [&](int32_t row) { return startsBelowBottomBorder(row, round); };
  if (Unplayable problem = unplayable(file, shots, placedRows, belowBorder); !problem.why.empty()) {
    reportMalformed(problem.line, problem.why);
    return;
  }
  initMatrixs(file.table);
}

void MatrixCore::reportMalformed(int line, const std::string& why) {
  std::string file = "Levels/" + std::to_string(loadedFile_) + ".txt";
  std::string where = line > 0 ? " line " + std::to_string(line) : "";
  loadFailure_ = file + where + ": " + why;
  engine().log("level: " + engine().resources().filePath(file) + where + ": " + why + "; no board was built");
}

// A file can parse and still leave nothing to play: it must hold a dragon to free and a
// colour for the gun, give at least one shot, and keep every ball above the bottom border,
// where a ball cut loose is caught.
MatrixCore::Unplayable MatrixCore::unplayable(const LevelFile& file, int32_t shots, int32_t placedRows,
                                              const std::function<bool(int32_t row)>& startsBelowBorder) {
  bool dragon = false, colour = false;
  int32_t lowestRow = -1;
  // Rows that will not be placed are left out, so a dragon or colour that appears only there does
  // not count.
  int32_t rows = std::min(placedRows, static_cast<int32_t>(file.table.size()));
  for (int32_t row = 0; row < rows; ++row)
    for (int code : file.table[static_cast<size_t>(row)]) {
      if (code == 0) continue;
      dragon = dragon || isDragonCode(code);
      // Codes 1 to 5 are fixed colours and 6 is a colour drawn at random, so each of them gives
      // the gun something to match.
      colour = colour || code <= 6;
      lowestRow = row;
    }
  // Tested first because it is the one problem that can point to a line of the file.
  if (lowestRow >= 0 && startsBelowBorder(lowestRow)) {
    size_t r = static_cast<size_t>(lowestRow);
    return {r < file.rowLines.size() ? file.rowLines[r] : 0, "this row starts below the bottom border"};
  }
  if (!dragon) return {0, "no dragon to free"};
  if (!colour) return {0, "no colour ball for the gun"};
  if (shots < 1) return {0, "no LIMIT line, so no shots"};
  return {};
}

// Predicts where a table row will rest before any cell exists, by asking a temporary layout for
// its position. Without a bottom border in the scene no row is refused.
bool MatrixCore::startsBelowBottomBorder(int tableRow, bool round) const {
  BotBorder* border = engine().findObjectOfType<BotBorder>();
  if (!border) return false;
  // A round board rests at its home height; a classic one rises until its lowest ball is
  // at boundOver. A round level's table starts at row 6 of its grid.
  float containerY = container ? container->transform.localPosition.y : 0;
  float lowest = boundTop + containerY + layout(round).localPosition({round ? tableRow + 6 : tableRow, 0}).y;
  // A classic row that would lie under boundOver is lifted to it, so the higher of the two heights
  // is the one to test.
  if (!round) lowest = std::max(lowest, boundOver);
  // Compares the ball's lower edge, half a diameter under its centre, with the border's top edge.
  return lowest - sizeOneBall * 0.5f < border->topEdge();
}

// Derives the grid's size from the table's, so in round mode it must be asked before initMatrixs
// overwrites SUM_ROW and SUM_COL. A 60 by 11 table gives 36 by 21; asking again from those numbers
// would give 24 by 31.
MatrixCore::GridSize MatrixCore::gridSize(bool round) const {
  if (round) return {SUM_ROW / 2 + 6, SUM_COL + 10};
  return {SUM_ROW, SUM_COL};
}

HexGrid MatrixCore::layout(bool round) const {
  GridSize size = gridSize(round);
  return HexGrid(size.rows, size.columns, round ? GAME_ROUND : GAME_CLASSIC, {xSizeBox, ySizeBox, sizeOneBall});
}

// Maps a grid cell back to its table code, with 0 for cells outside the table or past the end of a
// short line. In round mode grid cell (6, 5) is table cell (0, 0). The row offset is even, so odd
// table rows stay on odd grid rows and keep their half-ball shift.
int32_t MatrixCore::cellCode(const CellTable& table, int row, int column, bool round) const {
  // A round level's table sits in rows 6.. and columns 5..15 of the bigger grid.
  int tr = round ? row - 6 : row, tc = round ? column - 5 : column;
  if (round && tc > 10) return 0;
  if (tr < 0 || tc < 0 || tr >= static_cast<int>(table.size())) return 0;
  const std::vector<int>& line = table[static_cast<size_t>(tr)];
  return tc < static_cast<int>(line.size()) ? line[static_cast<size_t>(tc)] : 0;
}

void MatrixCore::initMatrixs(const CellTable& table) {
  currentMatrixState = MATRIX_COMPLETED_UPDATE;

  bool round = Progress::of(engine()).currentLevel.gameMode == GAME_ROUND;
  GridSize size = gridSize(round);
  // Both the size and the layout are taken from the old SUM_ROW and SUM_COL, so this has to come
  // before the two assignments.
  grid_.emplace(layout(round));
  SUM_ROW = size.rows;
  SUM_COL = size.columns;
  boxMatrix.assign(static_cast<size_t>(SUM_ROW), std::vector<Ref<Box>>(static_cast<size_t>(SUM_COL)));
  listBallTypePossible.clear();
  BoardBuilt built;

  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  for (int j = 0; j < SUM_ROW; ++j) {
    for (int i = 0; i < SUM_COL; ++i) {
      Vec2 at = grid_->localPosition({j, i});
      if (!sprites) continue;
      // A cell that cannot be created leaves a null entry in boxMatrix, which is why loops over
      // the matrix test each cell.
      Ref<Box> cell = engine().instantiate<Box>(sprites->boxPrefab, {0, 0, 0}, 0, container.get());
      if (!cell) continue;
      cell->transform().localPosition = {at, 0};
      cell->transform().localRotation = 0;
      boxMatrix[static_cast<size_t>(j)][static_cast<size_t>(i)] = cell;
      // Must be set before placeBall, since attach uses it to find the cell in grid_.
      cell->locationIndex = {j, i};
      int32_t code = cellCode(table, j, i, round);
      if (code == 0) continue;
      placeBall(cell, code, *sprites);
      ++built.ballsPlaced;
      if (isDragonCode(code)) ++built.dragons;
      // Tracks the lowest placed ball in the container's frame; calStartMap uses it to choose the
      // starting height.
      if (at.y < lastY) lastY = at.y;
    }
  }
  events.built.emit(built);
  calStartMap();
}

// Turns a table code into a ball and hangs it in the cell. Code 3 becomes KIND_COLOUR_FIRST + 2, 6
// draws a colour, 7 and 8 are the dragons, and other non-zero codes become blockers. The colour
// list and the dragon's cell are recorded before the ball is created.
void MatrixCore::placeBall(const Ref<Box>& cell, int32_t code, const StaticSpriteGame& sprites) {
  BallKind kind = KIND_BLOCKER;
  if (code >= 1 && code <= 5) kind = static_cast<BallKind>(KIND_COLOUR_FIRST + code - 1);
  else if (code == 6) kind = static_cast<BallKind>(engine().random().range(KIND_COLOUR_FIRST, KIND_COLOUR_LAST + 1));
  else if (code == 7) kind = KIND_BABY_DRAGON;
  else if (code == 8) kind = KIND_DAD_DRAGON;
  if (isColourKind(kind) && std::find(listBallTypePossible.begin(), listBallTypePossible.end(), kind) ==
                                listBallTypePossible.end())
    listBallTypePossible.push_back(kind);
  if (kind == KIND_DAD_DRAGON) {
    parentDragon = cell;
    if (LockLevelRounded* lock = roundLock()) lock->chicken = cell->gameObject();
  }

  // A kind without a prefab leaves the cell empty.
  if (kind >= static_cast<int32_t>(sprites.ballPrefabs.size())) return;
  Ref<Ball> ball = engine().instantiate<Ball>(sprites.ballPrefabs[static_cast<size_t>(kind)],
                                              {0, 0, 0}, 0, container.get());
  if (!ball) return;
  // Cell and ball share the container as parent here, so the local position can be copied as it
  // is.
  ball->transform().localPosition = cell->transform().localPosition;
  ball->transform().localRotation = 0;
  ball->boxPair = cell;
  ball->ballType = kind;
  // Comes after ballType is set, because attach copies that kind into grid_.
  attach(*cell, ball.get());
  // The dad dragon hangs on the board itself so it does not turn with the container.
  if (kind == KIND_DAD_DRAGON) ball->transform().setParent(gameObject(), true);
}

// Gives the board its starting position. A round board stays there, with topBorder shifted by the
// opposite x. A classic board starts at boundTop, or 10 lower when its lowest ball would lie under
// startMapPoin, and then glides to the height calcuNewPosMatrix picks.
void MatrixCore::calStartMap() {
  Transform& board = transform();
  if (Progress::of(engine()).currentLevel.gameMode == GAME_ROUND) {
    board.localPosition = {-0.2450001f, boundTop, 0};
    if (topBorder) {
      Vec3& local = topBorder->transform.localPosition;
      local = {0.2450001f, local.y, 0};
    }
    return;
  }
  board.localPosition = {0, boundTop, 0};
  if (lastY + board.localPosition.y < startMapPoin) board.localPosition = {0, boundTop - 10, 0};
  calcuNewPosMatrix();
}

// Chooses where a classic board should glide to. While the lowest ball is between boundOver and
// boundNeedDow the board stays, unless it hangs below boundTop. Outside that band it moves so that
// the lowest ball lands on boundOver: with boundOver at -2 and the ball at -3, the target rises by
// 1.
void MatrixCore::calcuNewPosMatrix() {
  Vec3 here = transform().localPosition;
  endPos = here.xy();
  if (Progress::of(engine()).currentLevel.gameMode == GAME_ROUND) {
    currentMatrixState = MATRIX_COMPLETED_UPDATE;
    return;
  }
  // Drops the speed of an earlier glide so the new one starts from rest.
  currentV = {0, 0};
  float lowest = findLastPostForBall();
  if (lowest >= boundOver && lowest <= boundNeedDow) {
    if (endPos.y < boundTop) {
      endPos = {0, boundTop};
      currentMatrixState = MATRIX_UPDATE;
    }
    return;
  }
  if (lowest < boundOver) endPos.y += boundOver - lowest;
  if (lowest > boundNeedDow) endPos.y -= lowest - boundOver;
  // The board never aims below boundTop, however high its lowest ball is.
  if (endPos.y < boundTop) endPos = {0, boundTop};
  currentMatrixState = MATRIX_UPDATE;
}

// The cells share one parent: its world pose is read once, not once a cell.
float MatrixCore::findLastPostForBall() const {
  // 100 is the answer for a board without balls. The flag beside it lets the first ball count even
  // if it is higher than that.
  float lowest = 100;
  bool any = false;
  const GameObject* framed = nullptr;
  WorldPose frame;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached) continue;
      const Transform& t = cell->transform();
      // Measures the cell rather than its ball, so a ball pushed out of place by the ripple does
      // not move the board.
      float y = t.localPosition.y;
      if (const GameObject* parent = t.parent()) {
        if (parent != framed) {
          framed = parent;
          frame = parent->transform.worldPose();
        }
        y = frame.apply(t.localPosition).y;
      }
      if (!any || y < lowest) lowest = y;
      any = true;
    }
  return any ? lowest : 100;
}

void MatrixCore::update() {
  if (currentMatrixState != MATRIX_UPDATE) return;
  Vec3& pos = transform().localPosition;
  // currentV carries the speed from frame to frame and must be left alone while a glide is
  // running.
  Vec2 next = smoothDamp(pos.xy(), endPos, currentV, 0.5f, engine().time().deltaTime);
  pos = {next, 0};
  // The glide counts as finished within 0.01 of the target; the small rest is not snapped away.
  if (distance(next, endPos) < 0.01f) currentMatrixState = MATRIX_COMPLETED_UPDATE;
}

}  // namespace bh

namespace bh {

// The caller must pass a cell inside the grid whose Box was created; neither is tested here.
Box& MatrixCore::cellAt(Vec2i cell) const {
  return *boxMatrix[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

// Puts a ball in a cell, or empties it with null, in the scene and in grid_ at once. The searches
// read grid_ while the clearing code reads ballAttached, so changing just one would make them
// disagree.
void MatrixCore::attach(Box& cell, Ball* ball) {
  cell.ballAttached = ball;
  if (grid_) grid_->setKind(cell.locationIndex, ball ? static_cast<BallKind>(ball->ballType) : KIND_NONE);
}

// Most shots rest a cell or two from a free cell: the near look usually settles it, and
// only a board with none there looks as far as the reach.
Box* MatrixCore::nearestCell(Vec2 world, float reach, const std::function<bool(const Box&)>& fits) const {
  if (!grid_ || !container) return nullptr;
  const Transform& frame = container->transform;
  Vec2 local = frame.inverseTransformPoint({world, 0}).xy();
  Vec2 scale = frame.lossyScale();
  // Cells are placed in the container's frame and measured in the world's: a little
  // slack keeps the two roundings from losing a cell at the edge.
  float toLocal = 1 / std::max(std::min(std::fabs(scale.x), std::fabs(scale.y)), 1e-6f);
  // A hit in the near pass is final, since whatever that pass leaves out lies farther away. With
  // xSizeBox 0.5 and reach 3 the radii are 1 and 3.
  for (float radius : {std::min(2 * xSizeBox, reach), reach}) {
    Box* nearest = nullptr;
    // Starting from the squared radius also throws out cells that the widened local search let in.
    // A cell exactly on the edge is accepted while nothing nearer is known.
    float nearestDistance = radius * radius;
    for (Vec2i c : grid_->cellsWithin(local, radius * toLocal + 0.01f)) {
      Box* box = boxMatrix[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)].get();
      if (!box || !fits(*box)) continue;
      float d = (box->transform().position().xy() - world).sqrLength();
      if (d < nearestDistance || (!nearest && d == nearestDistance)) {
        nearest = box;
        nearestDistance = d;
      }
    }
    if (nearest) return nearest;
  }
  return nullptr;
}

bool MatrixCore::touchesBall(const Box& box) const { return grid_ && grid_->touchesBall(box.locationIndex); }

// ---------------------------------------------------------------- match and clear

LockLevelRounded* MatrixCore::roundLock() const {
  return container ? container->getComponent<LockLevelRounded>() : nullptr;
}

void MatrixCore::rorateWithRoundLV(Box& box) {
  if (classicMode()) return;
  if (LockLevelRounded* lock = roundLock()) lock->Rotate(box);
}

// Picks the clear by the shot's special type. An empty cell does nothing, and SPECIAL_FIRE starts
// no clear here, so that path does not reach endShot.
void MatrixCore::startDestroy(Box& box) {
  Ball* ball = box.ballAttached.get();
  if (!ball) return;
  switch (ball->specialType) {
    case SPECIAL_NONE:
      startDestroyNormalColorBall(box);
      break;
    case SPECIAL_LIGHTNING:
      startDestroyLighning(box);
      break;
    case SPECIAL_BOOM:
      startDestroyBoom(box);
      break;
    case SPECIAL_FIRE:
      break;
  }
}

void MatrixCore::startDestroyNormalColorBall(Box& box) {
  listDestroyBall.clear();
  listForClear(grid_->sameColourGroup(box.locationIndex));
  // Holds the size of the touching group, the hit ball included, even when it is too small to
  // explode.
  counterFBS = static_cast<int32_t>(listDestroyBall.size());
  startBouncing(box);
}

void MatrixCore::listForClear(const std::vector<HexGrid::ClearEntry>& entries) {
  for (const HexGrid::ClearEntry& entry : entries) listForClear(&cellAt(entry.cell), entry.wave);
}

// Stores the wave on the ball itself, where startExploseBall reads it. Entries must arrive in
// rising wave order, because that sequence moves from one wave to the next as it walks the list.
void MatrixCore::listForClear(Box* cell, int32_t wave) {
  if (!cell || !cell->ballAttached) return;
  cell->ballAttached->distanceLevelDestroy = wave;
  listDestroyBall.push_back(cell->ballAttached);
}

// Classic: the ball's row and the row above it. Round: a band of the screen from 0.5
// below the ball to 1.5 above it, whatever the turn has done to the rows.
void MatrixCore::startDestroyLighning(Box& box) {
  listDestroyBall.clear();
  if (classicMode()) {
    listForClear(grid_->lightningRows(box.locationIndex));
  } else {
    // The middle of the band: for a ball at height 2 it is 2.5, and cells from 1.5 to 3.5 are
    // taken.
    float band = box.transform().position().y + 0.5f;
    for (const auto& line : boxMatrix)
      for (const Ref<Box>& cell : line)
        if (cell && cell->ballAttached && std::fabs(cell->transform().position().y - band) <= 1.0f)
          listForClear(cell.get(), 0);
  }
  startBouncing(box);
}

// The bomb, then the ring of cells touching it, then the ring two steps out; an empty
// inner ring lets the outer one go off first.
void MatrixCore::startDestroyBoom(Box& box) {
  listDestroyBall.clear();
  listForClear(grid_->bombRings(box.locationIndex));
  startBouncing(box);
}

// Plays the ripple, then either ends the shot or starts the explosion. The cell must still hold
// its ball. The hit lists are reset to the struck cell first, as PlayHitAnim appends the other
// balls to them.
void MatrixCore::startBouncing(Box& box) {
  Ball* ball = box.ballAttached.get();
  counterHitFBS = 0;
  listHitBox.assign(1, &box);
  listHitForce.assign(1, 0.5f);
  PlayHitAnim(box, 0.5f);
  float waveDelay = ball->specialType == SPECIAL_BOOM ? 0.1f : 0.03f;
  // A normal ball needs a group of three, itself included. A smaller group stays on the board and
  // the shot ends at once; special balls go off whatever the size of their list.
  if (ball->specialType == SPECIAL_NONE && listDestroyBall.size() < 3) {
    checkGameOver();
    calcuNewPosMatrix();
    endShot();
    return;
  }
  startSequence(startExploseBall(ball, waveDelay));
}

Sequence MatrixCore::startExploseBall(Ref<Ball> ball, float timeDelay) {
  waitForAnimation.hold(LOCK_CLEARING);
  // Read before the first wait, because the ball may be gone by the time the event is sent.
  bool special = ball->specialType != SPECIAL_NONE;
  switch (ball->specialType) {
    case SPECIAL_BOOM:
      co_await waitSeconds(0.2f);
      break;
    case SPECIAL_LIGHTNING: {
      Vec3 at = ball->transform().position();
      StaticSpriteGame* sprites = service<StaticSpriteGame>();
      if (sprites && sprites->lightningPrefab)
        if (Ref<GameObject> flash = engine().instantiate(sprites->lightningPrefab, at))
          flash->transform.setPosition({0, at.y + 0.5f, at.z});
      co_await waitSeconds(0.2f);
      break;
    }
    default:
      co_await waitSeconds(0.1f);
      break;
  }
  int32_t wave = 0;
  // Goes by index and looks at the size again each time, since the list is a member and the
  // sequence pauses inside the loop.
  for (size_t i = 0; i < listDestroyBall.size(); ++i) {
    Ref<Ball> next = listDestroyBall[i];
    if (!next) continue;
    // Waits once when the next wave begins. A colour group with waves 0, 0, 1 and 2 explodes at
    // about 0.1, 0.1, 0.13 and 0.16 seconds. The ball is tested again afterwards because it can
    // disappear during the wait.
    if (next->distanceLevelDestroy != wave) {
      wave += 1;
      co_await waitSeconds(timeDelay);
      if (!next) continue;
    }
    next->exploseSingle();
  }
  // Runs after the last explosion so that the link search works on what the clear left behind.
  int32_t fallen = findAllNotAloneBall();
  events.cleared.emit({static_cast<int32_t>(listDestroyBall.size()), fallen, special});
  waitForAnimation.release(LOCK_CLEARING);
  endShot();
}

// ---------------------------------------------------------------- impact ripple

// Each ring is pushed 0.1 weaker than the one inside it, in single precision: the fifth
// ring is reached with the float remainder of 0.1 - 0.1.
void MatrixCore::PlayHitAnim(Box& hit, float force) {
  HexGrid::Ripple walk = grid_->ripple(hit.locationIndex, force);
  Vec3 hitPoint = hit.transform().localPosition;
  // Starts at 1 because entry 0 is the struck cell, which startBouncing has already listed.
  for (size_t i = 1; i < walk.reached.size(); ++i)
    pushForHit(cellAt(walk.reached[i].cell), hitPoint, walk.reached[i].force);
  counterHitFBS = walk.stoppedAt;
}

void MatrixCore::pushForHit(Box& cell, Vec3 hitPoint, float force) {
  Ball& ball = *cell.ballAttached;
  ball.newBallPos = hitPoint;
  ball.forceHit = force;
  // Ends a push still playing from an earlier hit, so that two sequences do not move the same
  // ball.
  stopSequence(ball.hitSequence);
  ball.hitSequence = startSequence(ball.PlayHitAnimCor());
  // The two lists run in parallel: the same index gives a cell and its strength.
  listHitBox.push_back(&cell);
  listHitForce.push_back(force);
}

// ---------------------------------------------------------------- floating clusters

int32_t MatrixCore::findAllNotAloneBall() {
  notAloneBallList.clear();
  listBallTypePossible.clear();
  counterFindNotAlloneBall = 0;
  if (!grid_) return 0;
  std::optional<Vec2i> dragon;
  if (parentDragon) dragon = parentDragon->locationIndex;
  std::vector<Vec2i> linked = grid_->linkedTo(grid_->anchors(dragon));
  for (Vec2i cell : linked) notAloneBallList.push_back(cellAt(cell).ballAttached);
  counterFindNotAlloneBall = static_cast<int32_t>(linked.size());
  listBallTypePossible = grid_->coloursIn(linked);

  int32_t count = 0;
  // The list is complete before the first ball falls, so changes made by falling do not disturb
  // the loop.
  for (Vec2i cell : grid_->ballsOutside(linked)) {
    Ball* ball = cellAt(cell).ballAttached.get();
    if (!ball) continue;
    ball->setFalling();
    count += 1;
  }
  calcuNewPosMatrix();
  // At most one linked ball means that nothing but the dragon itself is left on a round board. Its
  // release is not part of the returned count.
  if (!classicMode() && notAloneBallList.size() <= 1) freeDadDragon();
  if (count > 0) events.dropped.emit(count);
  // Comes after all the falls, so the target test sees their effect on the grid.
  checkGameOver();
  return count;
}

void MatrixCore::setFallingAllBall() {
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached) continue;
      Ball& ball = *cell->ballAttached;
      // Skips balls that already left their normal state or exploded, so their fall is not started
      // a second time.
      if (ball.currentBallState == BALL_NORMAL && !ball.isExploded) ball.setFalling();
    }
}

void MatrixCore::freeDadDragon() {
  if (parentDragon && parentDragon->ballAttached) parentDragon->ballAttached->setFalling();
}

// ---------------------------------------------------------------- borders and shots left

void MatrixCore::checkGameOver() { events.targetsChecked.emit(targetHeld()); }

bool MatrixCore::targetHeld() const {
  // A classic board holds its target while any baby dragon remains, a round one while the dad
  // dragon does; without a grid the answer is false.
  return grid_ && grid_->holdsKind(classicMode() ? KIND_BABY_DRAGON : KIND_DAD_DRAGON);
}

void MatrixCore::endShot() {
  // Lets each shot end once: a call made while no shot holds the lock does nothing.
  if (!waitForAnimation.heldFor(LOCK_SHOT)) return;
  // Released before the event, so listeners already find the shot's lock free.
  waitForAnimation.release(LOCK_SHOT);
  events.shotEnded.emit();
}

void MatrixCore::CheckBallsBorderCross() {
  if (classicMode()) return;
  bool crossed = false;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached || cell->ballAttached->isExploded) continue;
      // The check stands on the left of || so that it runs for every ball; the other way round,
      // the first crossing would skip the rest.
      crossed = cell->ballAttached->CheckBallCrossedBorder() || crossed;
    }
  // One link search after the whole pass covers all the balls that crossed.
  if (crossed) findAllNotAloneBall();
}

}  // namespace bh
