#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/HexGrid.h"
#include "board/LevelFile.h"
#include "board/ShotLock.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class Ball;
class Box;
class GameObject;
class LockLevelRounded;
class StaticSpriteGame;

enum MATRIX_STATE : int32_t { MATRIX_UPDATE = 0, MATRIX_COMPLETED_UPDATE = 1 };

/// The board of one level: reads the level file, builds the grid, scrolls it, clears
/// matched groups and drops what hangs loose. It reports what happens through its events.
class MatrixCore : public Component {
 public:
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
  /// The shot lock.
  ShotLock waitForAnimation;
  BoardEvents events;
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

  /// Reads the file of a level (1-based); nothing when there is no such file.
  std::optional<LevelFile> LoadDataFromLocal(int32_t currentLevel);
  /// Builds the grid of a level file read by LoadDataFromLocal, once its mode is the
  /// level's: sets the round-mode turn on or off by the file's mode, then builds unless
  /// the file is malformed or leaves nothing to play with the shots given.
  void buildLevel(const LevelFile& file, int32_t shots);
  /// The file number a level plays (levels past the last file wrap into an upper range).
  int32_t fileNumberForLevel(int32_t level) const;

  /// Round mode: turns the cluster for the shot that came to rest in the cell.
  void rorateWithRoundLV(Box& box);
  /// Decides what the shot resting in the cell clears and plays it out.
  void startDestroy(Box& box);
  /// Drops every ball no longer linked to the anchor (row 0, or the dad dragon) and
  /// refreshes the colours the gun may use; returns how many balls it set falling.
  int32_t findAllNotAloneBall();
  /// After a classic win: every ball still on the board falls.
  void setFallingAllBall();
  /// The out-of-shots check: reports whether a rescue target still sits in a cell.
  void checkGameOver();
  /// The shot the gun fired is over: releases the lock it held and reports the end, once.
  void endShot();
  /// Round mode: explodes the balls the turn pushed onto a wall or the top border.
  void CheckBallsBorderCross();
  /// Whether one of the six cells around this one holds a ball.
  bool touchesBall(const Box& box) const;
  /// Rests the ball in the cell (nullptr empties it): the one way a cell's ball changes,
  /// so the grid always holds what the cells hold.
  void attach(Box& cell, Ball* ball);
  /// Empties the cell.
  void detach(Box& cell) { attach(cell, nullptr); }
  /// The cell nearest a world point (centre to centre, at most `reach` world units) that
  /// `fits`; of two as near, the one built first. nullptr when none does.
  Box* nearestCell(Vec2 world, float reach, const std::function<bool(const Box&)>& fits) const;

  /// Why a parsed level file leaves nothing to play.
  struct Unplayable {
    /// Text line to blame, 0 for the whole file.
    int line = 0;
    /// Empty when the level can be played.
    std::string why;
  };
  /// The rules a parsed level file must meet to be played, the loader's and the editor's
  /// alike. Only the table's first `placedRows` rows reach the board; `startsBelowBorder`
  /// tells whether a row of the table starts below the bottom border where the board rests.
  static Unplayable unplayable(const LevelFile& file, int32_t shots, int32_t placedRows,
                               const std::function<bool(int32_t row)>& startsBelowBorder);

  /// File number of the last load attempt, 0 before one.
  int32_t loadedFileNumber() const { return loadedFile_; }
  /// Why the last load built no grid; empty when it did.
  const std::string& loadFailure() const { return loadFailure_; }

 private:
  struct GridSize {
    int rows, columns;
  };

  void reportMalformed(int line, const std::string& why);
  /// Whether a row of the level's table starts below the bottom border where the board rests.
  bool startsBelowBottomBorder(int tableRow, bool round) const;
  /// The grid a level of the mode is built on (round mode widens and shortens it).
  GridSize gridSize(bool round) const;
  /// The empty grid a level of the mode is laid out on.
  HexGrid layout(bool round) const;
  void initMatrixs(const CellTable& table);
  bool targetHeld() const;
  void calStartMap();
  void calcuNewPosMatrix();
  Box& cellAt(Vec2i cell) const;
  void startDestroyNormalColorBall(Box& box);
  void startDestroyLighning(Box& box);
  void startDestroyBoom(Box& box);
  void listForClear(const std::vector<HexGrid::ClearEntry>& entries);
  void listForClear(Box* cell, int32_t wave);
  void startBouncing(Box& box);
  void PlayHitAnim(Box& hit, float force);
  void pushForHit(Box& cell, Vec3 hitPoint, float force);
  LockLevelRounded* roundLock() const;
  Sequence startExploseBall(Ref<Ball> ball, float timeDelay);
  void freeDadDragon();
  float findLastPostForBall() const;
  int32_t cellCode(const CellTable& table, int row, int column, bool round) const;
  void placeBall(const Ref<Box>& cell, int32_t code, const StaticSpriteGame& sprites);

  int32_t loadedFile_ = 0;
  // The kinds in the cells, for the searches; built with the cells.
  std::optional<HexGrid> grid_;
  std::string loadFailure_;
};

}  // namespace bh
