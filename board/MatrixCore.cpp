#include "board/MatrixCore.h"

#include <algorithm>
#include <cmath>

#include "board/Ball.h"
#include "board/BotBorder.h"
#include "board/Box.h"
#include "board/LevelFileParser.h"
#include "board/LockLevelRounded.h"
#include "board/StaticSpriteGame.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace bh {

namespace {

bool classicMode() { return GameController::currentLevel.gameMode == GAME_CLASSIC; }
bool isColour(int32_t kind) { return kind >= 0 && kind <= 4; }
/// Cell codes of a baby dragon and of the dad dragon.
bool isDragonCode(int32_t code) { return code == 7 || code == 8; }

void noteColour(std::vector<int32_t>& kinds, int32_t kind) {
  if (isColour(kind) && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

}  // namespace

void MatrixCore::awake() {
  engine().services().claim(this);
}

int32_t MatrixCore::fileNumberForLevel(int32_t level) const {
  if (level <= SUM_LV) return level;
  return SUM_LV + 1 - SIZE_LOOP + (level - SUM_LV - 1) % SIZE_LOOP;
}

std::optional<LevelFile> MatrixCore::LoadDataFromLocal(int32_t currentLevel) {
  loadedFile_ = fileNumberForLevel(currentLevel);
  std::string path = "Levels/" + std::to_string(loadedFile_);
  std::optional<std::string> text = engine().resources().loadText(path);
  if (!text) {
    loadFailure_ = "there is no level file " + path + ".txt";
    engine().log("level: no level file " + engine().resources().filePath(path + ".txt") +
                 " (check --assets)");
    return std::nullopt;
  }
  loadFailure_.clear();
  LevelFileParser parser;
  parser.rows = SUM_ROW;
  parser.columns = SUM_COL;
  return parser.parse(*text);
}

void MatrixCore::buildLevel(const LevelFile& file, int32_t shots) {
  if (file.mode)
    if (LockLevelRounded* lock = roundLock()) lock->setEnabled(*file.mode != GAME_CLASSIC);
  if (!file.ok) {
    reportMalformed(file.errorLine, file.error);
    return;
  }
  if (Unplayable problem = unplayable(file, shots); !problem.why.empty()) {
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
MatrixCore::Unplayable MatrixCore::unplayable(const LevelFile& file, int32_t shots) const {
  bool round = GameController::currentLevel.gameMode == GAME_ROUND;
  GridSize size = gridSize(round);
  bool dragon = false, colour = false;
  int lowestRow = -1;
  for (int j = 0; j < size.rows; ++j)
    for (int i = 0; i < size.columns; ++i) {
      int32_t code = cellCode(file.table, j, i, round);
      if (code == 0) continue;
      dragon = dragon || isDragonCode(code);
      colour = colour || code <= 6;
      lowestRow = j;
    }
  if (lowestRow >= 0 && startsBelowBottomBorder(lowestRow, round)) {
    size_t tableRow = static_cast<size_t>(round ? lowestRow - 6 : lowestRow);
    return {file.rowLines[tableRow], "this row starts below the bottom border"};
  }
  if (!dragon) return {0, "no dragon to free"};
  if (!colour) return {0, "no colour ball for the gun"};
  if (shots < 1) return {0, "no LIMIT line, so no shots"};
  return {};
}

bool MatrixCore::startsBelowBottomBorder(int row, bool round) const {
  BotBorder* border = engine().findObjectOfType<BotBorder>();
  if (!border) return false;
  // A round board rests at its home height; a classic one rises until its lowest ball is
  // at boundOver.
  float containerY = container ? container->transform.localPosition.y : 0;
  float lowest = boundTop + containerY + rowLocalY(row, round);
  if (!round) lowest = std::max(lowest, boundOver);
  return lowest - sizeOneBall * 0.5f < border->topEdge();
}

MatrixCore::GridSize MatrixCore::gridSize(bool round) const {
  if (round) return {SUM_ROW / 2 + 6, SUM_COL + 10};
  return {SUM_ROW, SUM_COL};
}

float MatrixCore::rowLocalY(int row, bool round) const {
  int a = round ? 36 : SUM_ROW / 2;
  return ySizeBox * static_cast<float>(a) - 19.5132f - ySizeBox * static_cast<float>(row);
}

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

  bool round = GameController::currentLevel.gameMode == GAME_ROUND;
  GridSize size = gridSize(round);
  SUM_ROW = size.rows;
  SUM_COL = size.columns;
  boxMatrix.assign(static_cast<size_t>(SUM_ROW), std::vector<Ref<Box>>(static_cast<size_t>(SUM_COL)));
  listBallTypePossible.clear();
  BoardBuilt built;

  float x0 = xSizeBox * (static_cast<float>(SUM_COL) - 0.5f) * -0.5f - 0.2450001f;
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  for (int j = 0; j < SUM_ROW; ++j) {
    for (int i = 0; i < SUM_COL; ++i) {
      float x = x0 + xSizeBox * static_cast<float>(i) + (j % 2 == 1 ? sizeOneBall * 0.5f : 0.0f);
      float y = rowLocalY(j, round);
      if (!sprites) continue;
      Ref<Box> cell = engine().instantiate<Box>(sprites->boxPrefab, {0, 0, 0}, 0, container.get());
      if (!cell) continue;
      cell->transform().localPosition = {x, y, 0};
      cell->transform().localRotation = 0;
      boxMatrix[static_cast<size_t>(j)][static_cast<size_t>(i)] = cell;
      cell->locationIndex = {j, i};
      int32_t code = cellCode(table, j, i, round);
      if (code == 0) {
        cell->ballAttached = nullptr;
        continue;
      }
      placeBall(cell, code);
      ++built.ballsPlaced;
      if (isDragonCode(code)) ++built.dragons;
      if (y < lastY) lastY = y;
    }
  }
  events.built.emit(built);
  calStartMap();
}

void MatrixCore::placeBall(const Ref<Box>& cell, int32_t code) {
  int32_t kind = 0;
  bool colour = false;
  if (code >= 1 && code <= 5) {
    kind = code - 1;
    colour = true;
  } else if (code == 6) {
    kind = engine().random().range(0, 5);
    colour = true;
  } else if (code == 7) {
    kind = 5;
  } else if (code == 8) {
    kind = 6;
  } else {
    kind = 7;
  }
  if (colour && std::find(listBallTypePossible.begin(), listBallTypePossible.end(), kind) ==
                    listBallTypePossible.end())
    listBallTypePossible.push_back(kind);
  if (kind == 6) {
    parentDragon = cell;
    if (LockLevelRounded* lock = roundLock()) lock->chicken = cell->gameObject();
  }

  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (!sprites || kind >= static_cast<int32_t>(sprites->ballPrefabs.size())) return;
  Ref<Ball> ball = engine().instantiate<Ball>(sprites->ballPrefabs[static_cast<size_t>(kind)],
                                              {0, 0, 0}, 0, container.get());
  if (!ball) return;
  ball->transform().localPosition = cell->transform().localPosition;
  ball->transform().localRotation = 0;
  cell->ballAttached = ball;
  ball->boxPair = cell;
  ball->ballType = kind;
  // The dad dragon hangs on the board itself so it does not turn with the container.
  if (kind == 6) ball->transform().setParent(gameObject(), true);
}

void MatrixCore::calStartMap() {
  Transform& board = transform();
  if (GameController::currentLevel.gameMode == GAME_ROUND) {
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

void MatrixCore::calcuNewPosMatrix() {
  Vec3 here = transform().localPosition;
  endPos = here.xy();
  if (GameController::currentLevel.gameMode == GAME_ROUND) {
    currentMatrixState = MATRIX_COMPLETED_UPDATE;
    return;
  }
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
  if (endPos.y < boundTop) endPos = {0, boundTop};
  currentMatrixState = MATRIX_UPDATE;
}

float MatrixCore::findLastPostForBall() const {
  float lowest = 100;
  bool any = false;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached) continue;
      float y = cell->transform().position().y;
      if (!any || y < lowest) lowest = y;
      any = true;
    }
  return any ? lowest : 100;
}

void MatrixCore::update() {
  if (currentMatrixState != MATRIX_UPDATE) return;
  Vec3& pos = transform().localPosition;
  Vec2 next = smoothDamp(pos.xy(), endPos, currentV, 0.5f, engine().time().deltaTime);
  pos = {next, 0};
  if (distance(next, endPos) < 0.01f) currentMatrixState = MATRIX_COMPLETED_UPDATE;
}

}  // namespace bh

namespace bh {

// The six cells that touch a cell, row by row: odd rows sit half a ball to the right.
template <class F>
void MatrixCore::forEachNeighbour(const Box& box, F&& f) const {
  int row = box.locationIndex.x, col = box.locationIndex.y;
  int left = row % 2 == 0 ? col - 1 : col;
  const std::pair<int, int> around[6] = {{row - 1, left}, {row - 1, left + 1}, {row, col - 1},
                                         {row, col + 1},  {row + 1, left},     {row + 1, left + 1}};
  for (auto [r, c] : around) {
    if (r < 0 || c < 0 || r >= static_cast<int>(boxMatrix.size())) continue;
    const std::vector<Ref<Box>>& line = boxMatrix[static_cast<size_t>(r)];
    if (c >= static_cast<int>(line.size())) continue;
    if (Box* cell = line[static_cast<size_t>(c)].get()) f(*cell);
  }
}

void MatrixCore::clearMarks() { marks_.assign(static_cast<size_t>(SUM_ROW * SUM_COL), 0); }

bool MatrixCore::marked(const Box& box) const {
  return marks_[static_cast<size_t>(box.locationIndex.x * SUM_COL + box.locationIndex.y)] != 0;
}

void MatrixCore::mark(const Box& box) {
  marks_[static_cast<size_t>(box.locationIndex.x * SUM_COL + box.locationIndex.y)] = 1;
}

bool MatrixCore::touchesBall(const Box& box) const {
  bool found = false;
  forEachNeighbour(box, [&](const Box& cell) { found = found || static_cast<bool>(cell.ballAttached); });
  return found;
}

// ---------------------------------------------------------------- match and clear

LockLevelRounded* MatrixCore::roundLock() const {
  return container ? container->getComponent<LockLevelRounded>() : nullptr;
}

void MatrixCore::rorateWithRoundLV(Box& box) {
  if (classicMode()) return;
  if (LockLevelRounded* lock = roundLock()) lock->Rotate(box);
}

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
  Ball* ball = box.ballAttached.get();
  listDestroyBall.assign(1, ball);
  ball->distanceLevelDestroy = 0;
  counterFBS = 0;
  clearMarks();
  mark(box);
  findAllAroundSameColor(box);
  startBouncing(box);
}

// Breadth first through balls of the shot's kind: a ball's wave is its distance in
// steps from the hit cell.
void MatrixCore::findAllAroundSameColor(Box& boxStart) {
  Box* current = &boxStart;
  while (true) {
    if (Ball* here = current->ballAttached.get())
      forEachNeighbour(*current, [&](Box& cell) {
        Ball* other = cell.ballAttached.get();
        if (!other || other->ballType != here->ballType || marked(cell)) return;
        mark(cell);
        other->distanceLevelDestroy = here->distanceLevelDestroy + 1;
        listDestroyBall.push_back(other);
      });
    counterFBS += 1;
    if (counterFBS >= static_cast<int32_t>(listDestroyBall.size())) return;
    Ball* next = listDestroyBall[static_cast<size_t>(counterFBS)].get();
    current = next ? next->boxPair.get() : nullptr;
    if (!current) return;
  }
}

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
    int row = box.locationIndex.x;
    for (int i = 0; i < SUM_COL; ++i) {
      listForClear(boxMatrix[static_cast<size_t>(row)][static_cast<size_t>(i)].get(), 0);
      if (row >= 1) listForClear(boxMatrix[static_cast<size_t>(row - 1)][static_cast<size_t>(i)].get(), 0);
    }
  } else {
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
  clearMarks();
  mark(box);
  listForClear(&box, 0);
  int32_t wave = 1;
  Vec2 centre = box.transform().position().xy();
  for (float radius : {0.7f, 1.7f}) {
    bool added = false;
    for (Collider* c : engine().physics().overlapCircle(centre, radius)) {
      if (!c->gameObject()->compareTag("Box")) continue;
      Box* cell = c->gameObject()->getComponent<Box>();
      if (!cell || !cell->ballAttached || marked(*cell)) continue;
      mark(*cell);
      listForClear(cell, wave);
      added = true;
    }
    if (added) wave += 1;
  }
  startBouncing(box);
}

void MatrixCore::startBouncing(Box& box) {
  Ball* ball = box.ballAttached.get();
  counterHitFBS = 0;
  listHitBox.assign(1, &box);
  listHitForce.assign(1, 0.5f);
  PlayHitAnim(box.transform().localPosition, *ball, 0.5f);
  float waveDelay = ball->specialType == SPECIAL_BOOM ? 0.1f : 0.03f;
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
  for (size_t i = 0; i < listDestroyBall.size(); ++i) {
    Ref<Ball> next = listDestroyBall[i];
    if (!next) continue;
    if (next->distanceLevelDestroy != wave) {
      wave += 1;
      co_await waitSeconds(timeDelay);
      if (!next) continue;
    }
    next->exploseSingle();
  }
  int32_t fallen = findAllNotAloneBall();
  events.cleared.emit({static_cast<int32_t>(listDestroyBall.size()), fallen, special});
  waitForAnimation.release(LOCK_CLEARING);
  endShot();
}

// ---------------------------------------------------------------- impact ripple

// Breadth first from the hit cell through balls of every kind; each ring is pushed 0.1
// weaker than the one inside it. The strength stays single precision on purpose: the
// fifth ring is reached with the float remainder of 0.1 - 0.1.
void MatrixCore::PlayHitAnim(Vec3 newBallPos, Ball& ball, float force) {
  clearMarks();
  for (const Ref<Box>& listed : listHitBox)
    if (listed) mark(*listed);
  Ball* current = &ball;
  float f = force;
  while (true) {
    f = f - 0.1f;
    if (f <= 0) return;
    if (Box* home = current->boxPair.get())
      forEachNeighbour(*home, [&](Box& cell) {
        Ball* other = cell.ballAttached.get();
        if (!other || marked(cell) || other == current || other->currentBallState != BALL_NORMAL) return;
        pushForHit(cell, newBallPos, f);
      });
    counterHitFBS += 1;
    if (counterHitFBS >= static_cast<int32_t>(listHitBox.size())) return;
    Box* next = listHitBox[static_cast<size_t>(counterHitFBS)].get();
    current = next ? next->ballAttached.get() : nullptr;
    if (!current) return;
    f = listHitForce[static_cast<size_t>(counterHitFBS)];
  }
}

void MatrixCore::pushForHit(Box& cell, Vec3 hitPoint, float force) {
  Ball& ball = *cell.ballAttached;
  mark(cell);
  ball.newBallPos = hitPoint;
  ball.forceHit = force;
  stopSequence(ball.hitSequence);
  ball.hitSequence = startSequence(ball.PlayHitAnimCor());
  listHitBox.push_back(&cell);
  listHitForce.push_back(force);
}

// ---------------------------------------------------------------- floating clusters

int32_t MatrixCore::findAllNotAloneBall() {
  counterFindNotAlloneBall = 0;
  notAloneBallList.clear();
  anchoredCells_.clear();
  listBallTypePossible.clear();
  clearMarks();
  if (!classicMode()) {
    if (parentDragon && parentDragon->ballAttached) addAnchored(*parentDragon);
  } else if (!boxMatrix.empty()) {
    for (const Ref<Box>& cell : boxMatrix.front())
      if (cell && cell->ballAttached) addAnchored(*cell);
  }
  if (!anchoredCells_.empty()) aloneFuction_FindBallNearBall(*anchoredCells_.front());

  int32_t count = 0;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& ref : row) {
      Box* cell = ref.get();
      if (!cell || !cell->ballAttached || marked(*cell)) continue;
      cell->ballAttached->setFalling();
      count += 1;
    }
  calcuNewPosMatrix();
  if (!classicMode() && notAloneBallList.size() <= 1) freeDadDragon();
  if (count > 0) events.dropped.emit(count);
  checkGameOver();
  return count;
}

void MatrixCore::addAnchored(Box& cell) {
  mark(cell);
  notAloneBallList.push_back(cell.ballAttached);
  anchoredCells_.push_back(&cell);
  noteColour(listBallTypePossible, cell.ballAttached->ballType);
}

// Breadth first from every anchor at once (they head the list), through balls of any kind.
void MatrixCore::aloneFuction_FindBallNearBall(Box& boxStart) {
  Box* current = &boxStart;
  while (true) {
    forEachNeighbour(*current, [&](Box& cell) {
      if (cell.ballAttached && !marked(cell)) addAnchored(cell);
    });
    counterFindNotAlloneBall += 1;
    if (counterFindNotAlloneBall >= static_cast<int32_t>(anchoredCells_.size())) return;
    current = anchoredCells_[static_cast<size_t>(counterFindNotAlloneBall)];
  }
}

void MatrixCore::setFallingAllBall() {
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached) continue;
      Ball& ball = *cell->ballAttached;
      if (ball.currentBallState == BALL_NORMAL && !ball.isExploded) ball.setFalling();
    }
}

void MatrixCore::freeDadDragon() {
  if (parentDragon && parentDragon->ballAttached) parentDragon->ballAttached->setFalling();
}

// ---------------------------------------------------------------- borders and shots left

void MatrixCore::checkGameOver() { events.targetsChecked.emit(targetHeld()); }

bool MatrixCore::targetHeld() const {
  int32_t target = classicMode() ? KIND_BABY_DRAGON : KIND_DAD_DRAGON;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row)
      if (cell && cell->ballAttached && cell->ballAttached->ballType == target) return true;
  return false;
}

void MatrixCore::endShot() {
  if (!waitForAnimation.heldFor(LOCK_SHOT)) return;
  waitForAnimation.release(LOCK_SHOT);
  events.shotEnded.emit();
}

void MatrixCore::CheckBallsBorderCross() {
  if (classicMode()) return;
  bool crossed = false;
  for (const auto& row : boxMatrix)
    for (const Ref<Box>& cell : row) {
      if (!cell || !cell->ballAttached || cell->ballAttached->isExploded) continue;
      crossed = cell->ballAttached->CheckBallCrossedBorder() || crossed;
    }
  if (crossed) findAllNotAloneBall();
}

}  // namespace bh
