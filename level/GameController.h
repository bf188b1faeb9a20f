#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/ComplimentType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "run/LevelStruct.h"
#include "run/StoreKeys.h"

namespace bh {

struct BoardClear;
struct BoardDragon;
struct BoardEvents;
class Compliment;
class GameObject;
class Dragon;
class Gunn;
class IntroGame;
class MatrixCore;
class ShopDragonController;
class SoundManager;
class SpriteRenderer;
class StarChallenge;
class Progress;
class TargetIcon;
class TextRenderer;
class TutView;
class UiSlider;
class UiText;

enum GAME_STATE : int32_t {
  GAME_INTRO = 0,
  GAME_PLAYING = 1,
  GAME_OVER = 2,
  GAME_GETSTART = 3,
  GAME_WIN = 4,
  GAME_SETTING_SHOP = 5
};

/// The controller of one level: its state, shots, wallet, special-ball stock, score and targets.
class GameController : public Component {
 public:
  /// The level being played: the run's, kept by the current engine's progress.
  static LevelStruct& currentLevel();

  static inline const std::string& KEY_COIN = keys::kCoin;
  static inline const std::string& KEY_COUNT_FIRE_BALL = keys::kFireBallCount;
  static inline const std::string& KEY_COUNT_THUNDER_BALL = keys::kThunderBallCount;
  static inline const std::string& KEY_COUNT_BOMB_BALL = keys::kBombBallCount;
  static inline const std::string& KEY_SAVE_MUSIC = keys::kMusic;
  static inline const std::string& KEY_SAVE_EFFECT = keys::kEffect;
  static inline const std::string& KEY_STAR_LEVEL = keys::kStarLevel;
  static inline const std::string& KEY_LASTLOCK_LEVEL = keys::kLastLockLevel;

  // Content.
  Ref<GameObject> BgSp;
  Ref<TargetIcon> targetIcon;
  Ref<Gunn> gun;
  Ref<Dragon> dragonPlayer;
  Ref<ShopDragonController> shopController;
  /// The level-1 intro and the tutorial overlays it shows.
  Ref<IntroGame> introGame;
  Ref<GameObject> shotAndAim;
  Ref<GameObject> tapToSwapTip;
  Ref<GameObject> specialShopTip;
  Ref<GameObject> tutView;
  Ref<TutView> tutV;
  Ref<GameObject> settingView;
  Ref<GameObject> shopView;
  Ref<GameObject> winPanel;
  Ref<GameObject> noMoveView;
  Ref<GameObject> newTopPanel;
  Ref<GameObject> gameOverPanel;
  Ref<TextRenderer> txtTurnFire;
  Ref<UiText> txtCoin;
  Ref<UiText> topSumCoin;
  Ref<UiText> txtTargetCount;
  /// Score progress, 0 to 1.
  Ref<UiSlider> sliderGame;
  /// Carries the slider whose fill area places the star markers.
  Ref<GameObject> fillRectSlider;
  /// The three markers on the slider, in threshold order.
  std::array<Ref<StarChallenge>, 3> starTargetList;
  Ref<Compliment> complimentView;
  /// Shown over the board when the level could not be built.
  Ref<UiText> txtLevelProblem;

  GAME_STATE currentGameState = GAME_INTRO;
  std::array<int32_t, 3> scoreTargetList{};
  int32_t score = 0;
  int32_t starCount = 0;
  int32_t sumItemCurr = 10;
  int32_t targetMission = 0;
  int32_t targetMissionCount = 0;
  int32_t fireTurnLeft = 0;
  int32_t bonusCoin = 0;
  int32_t fireBall_Quantity = 0;
  int32_t lightningBall_Quantity = 0;
  int32_t bombBall_Quantity = 0;
  int32_t sumCoin = 0;

  /// Before the aim line, which clears its flag on the release that fires.
  int executionOrder() const override { return -100; }
  void awake() override;
  void start() override;
  void update() override;

  void finishIntro();
  void showTut();
  void win();
  void gameOver();
  void showWinView();
  void updateTurnCount(int32_t bonus);
  void updateCoin(int32_t bonus);
  void saveGame();
  /// Stores both sound switches; the settings panel outside a level stores them too.
  static void saveSettingSound();
  /// Sets the sound switches as stored (on when never stored).
  static void loadSettingSound(SoundManager& sound, const Progress& progress);
  void updateScore(int32_t bonus);
  /// Points (and a coin for a perfect) for a big clear or drop; special-ball shots earn no points.
  void showCompliment(COMPLIMENT_TYPE type, bool isBallSpecial);
  void setStarScoreListBySumItem(int32_t sumItem);
  void updateTargetCount(int32_t bonus);
  void fire();
  void tapSettingBt();
  void tapShopBt();

 private:
  void listenTo(BoardEvents& events);
  void loadLevel(MatrixCore& board);
  /// A big clear, or a clear that cut many balls loose, earns a compliment.
  void complimentClear(const BoardClear& clear);
  void sendCopyToTarget(const BoardDragon& dragon);
  void loadGame();
  bool levelEnded() const;
  void showLoadProblem();
  void resetStarTargetLocation();
  bool mayOpenPanel(const Ref<GameObject>& panel) const;
  bool isValidToOpenSettingOrShop() const;
  void FireAllBall();
  Sequence showGameOverPanel();
  Sequence playSwooshSound();
};

}  // namespace bh
