#include "board/MatrixCore.h"

#include <algorithm>

#include "board/Ball.h"
#include "board/Box.h"
#include "board/StaticSpriteGame.h"
#include "level/GameController.h"
#include "platform/Engine.h"

namespace bh {

Ref<MatrixCore> MatrixCore::Instance;

void MatrixCore::awake() {
  if (Instance && Instance.get() != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
}

int32_t MatrixCore::fileNumberForLevel(int32_t level) const {
  if (level <= SUM_LV) return level;
  return SUM_LV + 1 - SIZE_LOOP + (level - SUM_LV - 1) % SIZE_LOOP;
}

bool MatrixCore::LoadDataFromLocal(int32_t currentLevel) {
  loadedFile_ = fileNumberForLevel(currentLevel);
  std::string path = "Levels/" + std::to_string(loadedFile_);
  std::optional<std::string> text = engine().resources().loadText(path);
  if (!text) {
    loadFailure_ = "there is no level file " + path + ".txt";
    engine().log("level: no level file " + engine().resources().filePath(path + ".txt") +
                 " (check --assets)");
    return false;
  }
  loadFailure_.clear();
  ProcessGameDataFromString(*text);
  return true;
}

void MatrixCore::ProcessGameDataFromString(const std::string& mapText) {
  LevelFileParser parser;
  parser.rows = SUM_ROW;
  parser.columns = SUM_COL;
  parser.onMode = [](int mode) { GameController::currentLevel.gameMode = static_cast<GAME_MODE>(mode); };
  parser.onLimit = [](int limit) {
    if (GameController* gc = GameController::Instance.get()) {
      gc->fireTurnLeft = limit;
      gc->updateTurnCount(0);
    }
  };
  LevelFileParser::Result result = parser.parse(mapText);
  if (!result.ok) {
    std::string file = "Levels/" + std::to_string(loadedFile_) + ".txt";
    loadFailure_ = file + " line " + std::to_string(result.errorLine) + ": " + result.error;
    engine().log("level: " + engine().resources().filePath(file) + " line " +
                 std::to_string(result.errorLine) + ": " + result.error + "; no board was built");
    return;
  }
  initMatrixs(result.table);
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
  GameController* gc = GameController::Instance.get();
  if (gc) gc->targetMission = 0;
  waitForAnimation = false;
  currentMatrixState = MATRIX_COMPLETED_UPDATE;

  bool round = GameController::currentLevel.gameMode == GAME_ROUND;
  if (round) {
    SUM_ROW = SUM_ROW / 2 + 6;
    SUM_COL = SUM_COL + 10;
  }
  boxMatrix.assign(static_cast<size_t>(SUM_ROW), std::vector<Ref<Box>>(static_cast<size_t>(SUM_COL)));
  listBallTypePossible.clear();
  int32_t sumItem = 0;

  int a = round ? 36 : SUM_ROW / 2;
  float x0 = xSizeBox * (static_cast<float>(SUM_COL) - 0.5f) * -0.5f - 0.2450001f;
  float y0 = ySizeBox * static_cast<float>(a) - 19.5132f;
  StaticSpriteGame* sprites = StaticSpriteGame::Instance.get();
  for (int j = 0; j < SUM_ROW; ++j) {
    for (int i = 0; i < SUM_COL; ++i) {
      float x = x0 + xSizeBox * static_cast<float>(i) + (j % 2 == 1 ? sizeOneBall * 0.5f : 0.0f);
      float y = y0 - ySizeBox * static_cast<float>(j);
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
      ++sumItem;
      if (y < lastY) lastY = y;
    }
  }
  if (gc) {
    gc->setStarScoreListBySumItem(sumItem);
    gc->updateTargetCount(0);
  }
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
  if (kind == 5 || kind == 6)
    if (GameController* gc = GameController::Instance.get()) gc->targetMission += 1;
  if (kind == 6) parentDragon = cell;

  StaticSpriteGame* sprites = StaticSpriteGame::Instance.get();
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
