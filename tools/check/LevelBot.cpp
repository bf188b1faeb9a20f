#include "tools/check/LevelBot.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "board/BallKind.h"
#include "board/Box.h"
#include "board/LockLevelRounded.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"
#include "shooter/Gunn.h"
#include "sim/Simulator.h"
#include "tools/check/AimPlanner.h"

namespace bh::check {

namespace {

// Seconds of play the bot waits for, at most: the level to open (level 1 plays its
// intro first), a shot to settle, and a win to reach its panel.
constexpr double kOpening = 60;
constexpr double kSettling = 30;
constexpr double kClosing = 30;

std::string shootLine(Vec2 at) {
  char line[64];
  std::snprintf(line, sizeof line, "shoot %.4f %.4f", at.x, at.y);
  return line;
}

// One game in one simulator. Every command it gives is kept, so the script replays the
// game exactly; the frames it waits are kept as counts, not as conditions.
class Game {
 public:
  explicit Game(const GameJob& job) : job_(job), sim_(options(job.assets, job.seed)), aims_(job.seed) {
    sim_.engine().renderer().setRenderFilter([this] { return listWanted(); });
  }

  GameResult play() {
    auto begin = std::chrono::steady_clock::now();
    GameResult result;
    result.job = job_;
    result.failure = playOut(result);
    finish(result);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result;
  }

 private:
  static sim::SimOptions options(const std::string& assets, uint32_t seed) {
    sim::SimOptions o;
    o.assets = assets;
    o.seed = seed;
    return o;
  }

  GameController* controller() const { return maybeService<GameController>(); }
  MatrixCore* board() const { return maybeService<MatrixCore>(); }

  bool ended() const {
    GameController* gc = controller();
    return gc && (gc->currentGameState == GAME_WIN || gc->currentGameState == GAME_OVER);
  }

  // Nothing of the board moves: it neither scrolls nor turns, and no shot is resolving.
  bool boardSettled() const {
    MatrixCore* b = board();
    if (!b || b->currentMatrixState != MATRIX_COMPLETED_UPDATE || b->waitForAnimation.held()) return false;
    const LockLevelRounded* lock = b->container ? b->container->getComponent<LockLevelRounded>() : nullptr;
    return !lock || !lock->enabled() || !lock->chicken ||
           LockLevelRounded::Approximately(lock->newRot, b->container->transform.localRotation, 0.01f);
  }

  // Ready for the next shot, with the board still: nothing scrolls, ripples or turns, so
  // the aims cast now are the aims that fly.
  bool calm() const {
    GameController* gc = controller();
    MatrixCore* b = board();
    if (!gc || !b || !gc->gun || gc->currentGameState != GAME_PLAYING || !gc->gun->readyToFire) return false;
    return boardSettled() && engine().runningSequences(b) == 0;
  }

  // The draw list is read only by a press or a tap, and the bot presses only once the
  // board is calm, so the other frames need not build it (most of a game's drawing). The
  // gun's reload and the balls' ripples end after a frame is drawn, so every frame of a
  // settled board is drawn: the one that turns calm is among them.
  bool listWanted() {
    const Input& in = sim_.engine().input();
    bool wanted = in.held() || in.pressedThisFrame() || in.releasedThisFrame() || (!ended() && boardSettled());
    if (wanted) listFrame_ = sim_.engine().time().frameCount;
    return wanted;
  }
  bool listIsFresh() { return listFrame_ == sim_.engine().time().frameCount; }

  bool dragonsInCells() const {
    HexGrid grid = AimPlanner::gridOf(*board());
    return grid.holdsKind(KIND_BABY_DRAGON) || grid.holdsKind(KIND_DAD_DRAGON);
  }

  bool run(const std::string& line) {
    flushFrames();
    script_.push_back(line);
    std::string error;
    return sim_.command(line, &error);
  }

  // Steps frame by frame until the condition holds; false when the time ran out.
  bool waitFor(const std::function<bool()>& done, double seconds) {
    int limit = static_cast<int>(seconds / sim::Simulator::kFrame);
    std::string error;
    // A calm board whose last frame was not drawn waits one more frame, so a press
    // always meets the list the game would have drawn.
    for (int i = 0; !done() || (calm() && !listIsFresh()); ++i) {
      if (i >= limit) return false;
      sim_.command("frames 1", &error);
      pendingFrames_ += 1;
    }
    return true;
  }

  void flushFrames() {
    if (pendingFrames_ == 0) return;
    script_.push_back("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
  }

  // Plays until the level is won or lost; returns why it could not be played, if so. A
  // gun left without a colour to load ends the game as it stands: the player is stuck.
  std::string playOut(GameResult& result) {
    run("level " + std::to_string(job_.level));
    if (!board()) return "the level scene has no board";
    auto calmOrEnded = [this] { return calm() || ended(); };
    // The board is built on the level's first frame.
    bool opened = waitFor([&] { return calmOrEnded() || !board()->loadFailure().empty(); }, kOpening);
    if (!board()->loadFailure().empty()) return board()->loadFailure();
    if (!opened) return "the level never became ready to play";
    result.limit = controller()->fireTurnLeft;
    result.gameMode = GameController::currentLevel().gameMode;
    while (!ended()) {
      GameController& gc = *controller();
      // The last dragon is out: its rescue is counted when its copy reaches the icon.
      if (!dragonsInCells() || gc.fireTurnLeft <= 0) {
        waitFor([this] { return ended(); }, kSettling);
        break;
      }
      std::optional<PlannedShot> shot = nextShot(*gc.gun);
      if (!shot) break;
      if (shot->swap) {
        run("tap Gun");
        if (!waitFor(calmOrEnded, kSettling)) break;
      }
      int32_t before = gc.fireTurnLeft;
      run(shootLine(shot->touch));
      if (gc.fireTurnLeft == before) return "the gun did not fire at " + script_.back();
      result.shotsUsed += 1;
      if (!waitFor(calmOrEnded, kSettling)) break;
    }
    return "";
  }

  std::optional<PlannedShot> nextShot(const Gunn& gun) {
    switch (job_.player) {
      case Player::greedy: return planner_.planGreedy(*board(), gun);
      case Player::random: return AimPlanner::randomAim(gun, aims_);
      case Player::bot: break;
    }
    return planner_.plan(*board(), gun);
  }

  void finish(GameResult& result) {
    GameController* gc = controller();
    if (gc && result.failure.empty()) {
      result.won = gc->currentGameState == GAME_WIN;
      if (result.won)
        waitFor([gc] { return gc->winPanel && gc->winPanel->activeInHierarchy(); }, kClosing);
      result.stars = gc->starCount;
      result.score = gc->score;
    }
    run("dump");
    result.script = std::move(script_);
  }

  GameJob job_;
  sim::Simulator sim_;
  // The frame whose draw list is the last built.
  uint64_t listFrame_ = 0;
  AimPlanner planner_;
  // The random player's own draws: the game's stay as they would be under any player.
  std::mt19937 aims_;
  std::vector<std::string> script_;
  int pendingFrames_ = 0;
};

}  // namespace

const char* playerName(Player player) {
  switch (player) {
    case Player::greedy: return "greedy";
    case Player::random: return "random";
    case Player::bot: break;
  }
  return "bot";
}

std::optional<Player> playerNamed(std::string_view name) {
  for (Player p : {Player::bot, Player::greedy, Player::random})
    if (name == playerName(p)) return p;
  return std::nullopt;
}

GameResult playGame(const GameJob& job) { return Game(job).play(); }

}  // namespace bh::check
