#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelFileParser.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace bh {

class Ball;
class Box;
class GameObject;

enum MATRIX_STATE : int32_t { MATRIX_UPDATE = 0, MATRIX_COMPLETED_UPDATE = 1 };

/// The board of one level: loads the level file, builds the grid and scrolls it.
class MatrixCore : public Component {
 public:
  static Ref<MatrixCore> Instance;

  MATRIX_STATE currentMatrixState = MATRIX_UPDATE;
  int32_t SUM_ROW = 60;
  int32_t SUM_COL = 11;
  float sizeOneBall = 0.98f;
  float xSizeBox = 0.98f;
  float ySizeBox = 0.8484f;
  Ref<GameObject> topBorder;
  std::vector<int32_t> listBallTypePossible;
  float lastY = 100;
  float boundTop = -16.3f;
  float boundOver = -2;
  float boundNeedDow = 4;
  bool waitForAnimation = false;
  Ref<GameObject> container;
  float startMapPoin = -7;
  Ref<Box> parentDragon;
  int32_t SUM_LV = 150;
  int32_t SIZE_LOOP = 90;
  std::vector<std::vector<Ref<Box>>> boxMatrix;
  Vec2 endPos;
  Vec2 currentV;
  std::vector<Ref<Ball>> listDestroyBall;
  int32_t counterFBS = 0;
  int32_t counterHitFBS = 0;
  std::vector<Ref<Box>> listHitBox;
  std::vector<float> listHitForce;
  std::vector<Ref<Ball>> notAloneBallList;
  int32_t counterFindNotAlloneBall = 0;

  void awake() override;
  void update() override;

  /// Loads and parses the file of a level (1-based); false when there is no such file.
  bool LoadDataFromLocal(int32_t currentLevel);
  /// The file number a level plays (levels past the last file wrap into an upper range).
  int32_t fileNumberForLevel(int32_t level) const;

  /// File number of the last load attempt, 0 before one.
  int32_t loadedFileNumber() const { return loadedFile_; }
  /// Why the last load built no grid; empty when it did.
  const std::string& loadFailure() const { return loadFailure_; }

 private:
  void ProcessGameDataFromString(const std::string& mapText);
  void initMatrixs(const CellTable& table);
  void calStartMap();
  void calcuNewPosMatrix();
  float findLastPostForBall() const;
  int32_t cellCode(const CellTable& table, int row, int column, bool round) const;
  void placeBall(const Ref<Box>& cell, int32_t code);

  int32_t loadedFile_ = 0;
  std::string loadFailure_;
};

}  // namespace bh
