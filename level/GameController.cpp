/*
 * Runs one level from loading to its win or loss panel. Once the board has built the level, update
 * opens play, directly or through the intro, and from then on each release of the touch asks for a
 * shot. Events from the board drive the score, the compliments, the rescue count and the loss
 * check. currentGameState decides what is allowed at each moment: shots, opening a panel, or
 * ending the level. Coins and special balls are read from Progress at the start and written back
 * to it.
 */
#include "level/GameController.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "audio/SoundManager.h"
#include "board/BabyDragon.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "level/Compliment.h"
#include "level/Dragon.h"
#include "level/DragonUIBaby.h"
#include "level/IntroGame.h"
#include "level/StarChallenge.h"
#include "level/TargetIcon.h"
#include "level/TutView.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "run/Progress.h"
#include "shooter/Gunn.h"
#include "shooter/ShopDragonController.h"

namespace bh {

// Returns a reference into Progress, so the game mode that loadLevel writes here is seen by
// everything that reads the current level.
LevelStruct& GameController::currentLevel() { return Progress::of(bh::engine()).currentLevel; }

namespace {
// The services are looked up at each use instead of being kept, and the result may be null.
SoundManager* sound() { return maybeService<SoundManager>(); }
MatrixCore* board() { return service<MatrixCore>(); }
bool shotInProgress() { return board() && board()->waitForAnimation.held(); }
void playClick() {
  if (SoundManager* s = sound()) s->playClickSound();
}

// Tested from the highest down: 12 gives perfect, 7 gives great, and anything under 6 gives nice.
// The minimum for any compliment at all is set in complimentClear.
COMPLIMENT_TYPE complimentFor(int32_t count) {
  if (count >= 10) return COMPLIMENT_PERFECT;
  if (count >= 6) return COMPLIMENT_GREAT;
  return COMPLIMENT_NICE;
}
}  // namespace

void GameController::awake() {
  if (!engine().services().claim(this)) return;
  // Registered by name because start calls it through invoke, half a second later.
  registerMethod("showTut", [this] { showTut(); });
}

void GameController::start() {
  score = 0;
  bonusCoin = 1;
  if (txtTurnFire) txtTurnFire->sortingOrder = 4;
  starCount = 0;
  targetMission = 0;
  targetMissionCount = 0;
  if (SoundManager* s = sound()) {
    s->playBgSound();
    if (s->audioBackground) s->audioBackground->volume = 0.1f;
  }
  if (MatrixCore* b = board()) {
    // Connected before loading, so that events raised while the level is being built are heard.
    listenTo(b->events);
    loadLevel(*b);
  }
  // These wait until after loadLevel, since the level's file may change the game mode.
  if (targetIcon) targetIcon->updateMode(currentLevel().gameMode);
  if (tutV) tutV->updateGameMode(currentLevel().gameMode);
  updateTurnCount(0);
  loadGame();
  invoke("showTut", 0.5f);
  // The backgrounds repeat through the remainder: with 3 of them, level 7 shows index 1. The empty
  // list is ruled out first because the remainder by zero is undefined.
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (BgSp && sprites && !sprites->bgListSp.empty())
    if (auto* r = BgSp->getComponent<SpriteRenderer>())
      r->sprite = sprites->bgListSp[static_cast<size_t>(currentLevel().level) % sprites->bgListSp.size()];
  currentGameState = GAME_GETSTART;
  if (AdmobManager* ads = maybeService<AdmobManager>()) ads->showBanner();
}

void GameController::listenTo(BoardEvents& events) {
  // The targets and star scores come from what the board really placed, not from the file.
  events.built.connect(*this, [this](const BoardBuilt& built) {
    targetMission = built.dragons;
    setStarScoreListBySumItem(built.ballsPlaced);
    updateTargetCount(0);
  });
  events.scored.connect(*this, [this](const BoardScore& scored) { updateScore(scored.points); });
  events.cleared.connect(*this, [this](const BoardClear& clear) { complimentClear(clear); });
  events.dragonFreed.connect(*this, [this](const BoardDragon&) {
    if (dragonPlayer) dragonPlayer->setDragonState(DRAGON_ANI_GREET);
  });
  events.dragonFliesOff.connect(*this, [this](const BoardDragon& dragon) { sendCopyToTarget(dragon); });
  // Running out of shots does not lose by itself. The loss waits for the board's report that a
  // target is still held, so the last shot is judged by its result.
  events.targetsChecked.connect(*this, [this](bool targetHeld) {
    if (targetHeld && fireTurnLeft <= 0) gameOver();
  });
}

// The file's keywords count even when a later line is at fault.
void GameController::loadLevel(MatrixCore& b) {
  if (std::optional<LevelFile> file = b.LoadDataFromLocal(currentLevel().level)) {
    // A file without a mode or limit leaves the present value alone. Both are settled before
    // buildLevel, which is handed the shot count.
    if (file->mode) currentLevel().gameMode = *file->mode;
    if (file->limit) fireTurnLeft = *file->limit;
    b.buildLevel(*file, fireTurnLeft);
  }
  // Asked outside the block above, so a failure is shown whether or not a file came back.
  if (!b.loadFailure().empty()) showLoadProblem();
}

void GameController::showLoadProblem() {
  if (!txtLevelProblem) return;
  txtLevelProblem->text = "Level " + std::to_string(currentLevel().level) +
                          " could not be loaded:\n" + board()->loadFailure();
  txtLevelProblem->gameObject()->setActive(true);
}

void GameController::update() {
  if (currentGameState == GAME_PLAYING) {
    if (engine().input().releasedThisFrame()) fire();
    return;
  }
  if (currentGameState != GAME_GETSTART) return;
  MatrixCore* b = board();
  if (!b || b->currentMatrixState != MATRIX_COMPLETED_UPDATE) return;
  // Without a grid there is nothing to play.
  if (!b->loadFailure().empty()) return;
  // Reached once per level start, because both ways on from here leave GAME_GETSTART within the
  // same call.
  if (gun) startSequence(gun->initGun());
  // Only level 1 opens with the intro; a scene without one starts play at once.
  if (currentLevel().level > 1 || !introGame) {
    currentGameState = GAME_PLAYING;
    finishIntro();
    return;
  }
  currentGameState = GAME_INTRO;
  introGame->gameObject()->setActive(true);
  startSequence(introGame->startIntroGAme());
}

void GameController::fire() {
  // A release during a shot is dropped, not kept for later. The state is tested here as well as in
  // update, so a call from elsewhere obeys the same rule.
  if (currentGameState != GAME_PLAYING || shotInProgress()) return;
  if (gun) gun->fire();
}

// Opens play, with or without an intro before it, and lifts the music from the 0.1 set in start to
// 0.4.
void GameController::finishIntro() {
  if (introGame) introGame->gameObject()->setActive(false);
  currentGameState = GAME_PLAYING;
  updateTurnCount(0);
  if (SoundManager* s = sound())
    if (s->audioBackground) s->audioBackground->volume = 0.4f;
}

void GameController::showTut() {
  if (tutView) tutView->setActive(true);
}

// A bonus of 0 only rewrites the text, and a negative one takes shots away.
void GameController::updateTurnCount(int32_t bonus) {
  fireTurnLeft += bonus;
  if (txtTurnFire) txtTurnFire->text = std::to_string(fireTurnLeft);
}

// A level ends once: a second win or loss, or one after the other, changes nothing.
bool GameController::levelEnded() const {
  return currentGameState == GAME_WIN || currentGameState == GAME_OVER;
}

void GameController::win() {
  if (levelEnded()) return;
  // Set before anything else happens, because FireAllBall and showWinView do nothing in any other
  // state. The win panel is not opened here; that is left to showWinView.
  currentGameState = GAME_WIN;
  if (shopController) shopController->closeShop();
  switch (currentLevel().gameMode) {
    case GAME_CLASSIC:
      // Only the classic mode drops the balls still on the board; both modes then fire off the
      // shots left over.
      if (MatrixCore* b = board()) b->setFallingAllBall();
      FireAllBall();
      break;
    case GAME_ROUND:
      FireAllBall();
      break;
  }
}

void GameController::FireAllBall() {
  if (currentGameState != GAME_WIN || !gun) return;
  startSequence(gun->fireAllBallLeftAfterWin());
}

void GameController::showWinView() {
  if (currentGameState != GAME_WIN) return;
  if (SoundManager* s = sound()) {
    if (s->audioBackground) s->audioBackground->stop();
    s->playWinSound();
  }
  if (winPanel) winPanel->setActive(true);
  if (AdmobManager* ads = maybeService<AdmobManager>()) ads->showADS();
}

void GameController::gameOver() {
  if (levelEnded()) return;
  if (SoundManager* s = sound())
    if (s->audioBackground) s->audioBackground->stop();
  // Set before the sequence starts, so a further win or loss is turned away during its 2.6 second
  // wait.
  currentGameState = GAME_OVER;
  startSequence(showGameOverPanel());
  if (SoundManager* s = sound()) s->playGameOver();
}

// The no-move view shows at once; the panels and the advertisement follow after the pause.
Sequence GameController::showGameOverPanel() {
  if (SoundManager* s = sound()) s->stopBgSound();
  if (noMoveView) noMoveView->setActive(true);
  co_await waitSeconds(2.6f);
  if (newTopPanel) newTopPanel->setActive(true);
  if (gameOverPanel) gameOverPanel->setActive(true);
  if (AdmobManager* ads = maybeService<AdmobManager>()) ads->showADS();
}

void GameController::loadGame() {
  const Progress& progress = Progress::of(engine());
  SpecialStock stock = progress.stock();
  lightningBall_Quantity = stock.lightning;
  fireBall_Quantity = stock.fire;
  bombBall_Quantity = stock.bomb;
  if (shopController) shopController->resetView();
  sumCoin = progress.coins();
  // A bonus of 0 fills in both coin texts and stores the same sum again.
  updateCoin(0);
}

// Each change is stored straight away, so the coins do not depend on a later saveGame, which
// stores them together with the special balls.
void GameController::updateCoin(int32_t bonus) {
  sumCoin += bonus;
  std::string shown = std::to_string(sumCoin);
  if (txtCoin) txtCoin->text = shown;
  if (topSumCoin) topSumCoin->text = shown;
  Progress::of(engine()).storeCoins(sumCoin);
}

void GameController::saveGame() {
  Progress::of(engine()).storeWallet(sumCoin, {lightningBall_Quantity, fireBall_Quantity, bombBall_Quantity});
}

void GameController::saveSettingSound() {
  SoundManager* s = sound();
  if (!s) return;
  Progress::of(s->engine()).storeSoundSwitches(s->isBackGroundSoundEnable, s->isEffectSoundEnable);
}

void GameController::loadSettingSound(SoundManager& sound, const Progress& progress) {
  sound.isBackGroundSoundEnable = progress.musicOn();
  sound.isEffectSoundEnable = progress.effectsOn();
}

void GameController::setStarScoreListBySumItem(int32_t sumItem) {
  sumItemCurr = sumItem;
  // For 40 balls the three stars need 240, 540 and 800 points. The added 200 keeps the last target
  // above zero even for an empty board, which matters because the slider and the markers divide by
  // it.
  scoreTargetList = {6 * sumItem, 11 * sumItem + 100, 15 * sumItem + 200};
  // Both calls read the new list, so they must follow it.
  resetStarTargetLocation();
  updateScore(0);
}

void GameController::resetStarTargetLocation() {
  UiSlider* fill = fillRectSlider ? fillRectSlider->getComponent<UiSlider>() : nullptr;
  if (!fill) return;
  for (size_t i = 0; i < starTargetList.size(); ++i) {
    if (!starTargetList[i]) continue;
    UiImage* marker = starTargetList[i]->gameObject()->getComponent<UiImage>();
    if (!marker) continue;
    // Each marker sits at its share of the third target: 540 of 800 puts the second at 0.675 of
    // the bar. The two lists share an index, so their order must match.
    float fraction = static_cast<float>(scoreTargetList[i]) / static_cast<float>(scoreTargetList[2]);
    marker->offset.x = fill->fillPointAt(fraction).x;
  }
}

void GameController::updateScore(int32_t bonus) {
  score += bonus;
  if (sliderGame)
    sliderGame->setValue(std::min(static_cast<float>(score) / static_cast<float>(scoreTargetList[2]), 1.0f));
  for (size_t i = 0; i < starTargetList.size(); ++i) {
    StarChallenge* star = starTargetList[i].get();
    // One large gain can light several stars in a single pass. The isOn test keeps a lit star from
    // being counted again, and with it the extra bonusCoin of the third.
    if (!star || star->isOn || score < scoreTargetList[i]) continue;
    if (i == 2) bonusCoin += 1;
    star->setOn(true);
    starCount += 1;
  }
}

// With 40 balls, nice adds 50 points, great 90 and perfect 180. A special ball's clear earns none
// of these, but a perfect one still raises bonusCoin.
void GameController::showCompliment(COMPLIMENT_TYPE type, bool isBallSpecial) {
  switch (type) {
    case COMPLIMENT_GREAT:
      if (!isBallSpecial) updateScore(2 * sumItemCurr + 10);
      break;
    case COMPLIMENT_NICE:
      if (!isBallSpecial) updateScore(sumItemCurr + 10);
      break;
    case COMPLIMENT_PERFECT:
      if (!isBallSpecial) updateScore(4 * sumItemCurr + 20);
      bonusCoin += 1;
      break;
  }
  // Only the pop-up is skipped while another one shows; the points and bonus above have already
  // been given.
  if (!complimentView || complimentView->isRunning) return;
  complimentView->gameObject()->setActive(true);
  complimentView->changeType(type);
}

void GameController::complimentClear(const BoardClear& clear) {
  // The cleared balls are looked at first and the fallen ones only if 4 or fewer were cleared. So
  // 5 cleared with 12 fallen is nice for the 5, not perfect for the 12.
  if (clear.cleared > 4) showCompliment(complimentFor(clear.cleared), clear.special);
  else if (clear.fallen >= 4) showCompliment(complimentFor(clear.fallen), clear.special);
}

// The copy starts at the freed dragon's place on the screen, as a child of the icon it
// flies to.
void GameController::sendCopyToTarget(const BoardDragon& dragon) {
  StaticSpriteGame* sprites = service<StaticSpriteGame>();
  if (!sprites || !targetIcon) return;
  const ObjectTemplate& copy =
      dragon.kind == KIND_DAD_DRAGON ? sprites->dadDragonUIPrefab : sprites->dragonBabyUIPrefab;
  if (!copy) return;
  Vec2 screen = dragon.position.xy();
  // Without a main camera the world position is used as it is.
  if (Camera* cam = Camera::main()) screen = cam->worldToScreen(screen);
  if (Ref<GameObject> ui = engine().instantiate(copy, {screen, 0}, 0, targetIcon->gameObject()))
    ui->transform.localScale = {1, 1, 0};
}

void GameController::updateTargetCount(int32_t bonus) {
  targetMissionCount += bonus;
  if (txtTargetCount)
    txtTargetCount->text = std::to_string(targetMissionCount) + "/" + std::to_string(targetMission);
  // Going past the target also counts, and repeated calls do no harm because win returns once the
  // level has ended.
  if (targetMissionCount >= targetMission) win();
}

void GameController::tapSettingBt() {
  // The click sounds even when the panel is then refused.
  playClick();
  if (!mayOpenPanel(settingView)) return;
  currentGameState = GAME_SETTING_SHOP;
  settingView->setActive(true);
  startSequence(playSwooshSound());
}

void GameController::tapShopBt() {
  playClick();
  if (!mayOpenPanel(shopView)) return;
  if (shopController) shopController->closeShop();
  currentGameState = GAME_SETTING_SHOP;
  shopView->setActive(true);
  startSequence(playSwooshSound());
}

// Only the panel hands play back when it closes: without one the level would stay shut.
bool GameController::mayOpenPanel(const Ref<GameObject>& panel) const {
  // The null test comes first, as callers use the panel straight after. The search through the
  // scene's objects comes last, so it is spared when a simpler test already refuses.
  return panel && currentGameState == GAME_PLAYING && !shotInProgress() && isValidToOpenSettingOrShop();
}

// Refused while a freed dragon still falls or its copy still flies. Every dragon is looked
// at, not just one: with several on the board any of them may be the one falling.
bool GameController::isValidToOpenSettingOrShop() const {
  int falling = engine().physics().layer("FallingBall");
  for (BabyDragon* dragon : engine().findObjectsOfType<BabyDragon>())
    if (dragon->gameObject()->layer == falling) return false;
  return engine().findObjectOfType<DragonUIBaby>() == nullptr;
}

Sequence GameController::playSwooshSound() {
  // The pause lets the tap's click sound before the swoosh, which is the firing sound used again.
  co_await waitSeconds(0.2f);
  if (SoundManager* s = sound()) s->playFireSound();
}

}  // namespace bh
