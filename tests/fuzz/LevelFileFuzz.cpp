// libFuzzer entry: any bytes go through the level parser, and whatever the game loads from
// them is played: the board is built, a shot is fired and the board must come to rest.
// Nothing may crash or hang, and a level that loads must be playable: play starts with
// shots and a loaded gun, nothing is decided before the first shot, no dragon is counted
// twice, and every ball that leaves the board is caught.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "board/Ball.h"
#include "board/BotBorder.h"
#include "board/Box.h"
#include "board/LevelFileParser.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "shooter/Gunn.h"
#include "sim/Simulator.h"

namespace {

namespace fs = std::filesystem;

// The level file is written here for the game to load; one simulator serves every input.
fs::path assets;
std::unique_ptr<bh::sim::Simulator> sim;

void require(bool ok, const char* why) {
  if (ok) return;
  std::fprintf(stderr, "level fuzz: %s\n", why);
  std::abort();
}

// A success hands over a full table of single-digit codes; a failure names its line.
bool checkParser(std::string_view text) {
  bh::LevelFileParser parser;
  auto result = parser.parse(text);
  if (!result.ok) {
    require(result.errorLine > 0 && !result.error.empty() && result.table.empty(),
            "a parse failure without its line, its reason, or with a table");
    return false;
  }
  require(result.table.size() == 60, "a parsed table without 60 rows");
  for (auto& row : result.table) {
    require(row.size() == 11, "a parsed row without 11 columns");
    for (int code : row) require(code >= 0 && code <= 9, "a cell code that is not one digit");
  }
  return true;
}

bool command(const std::string& line) {
  std::string error;
  return sim->command(line, &error);
}

template <class F>
bool anyBallInACell(const bh::MatrixCore& board, F&& matches) {
  for (const auto& row : board.boxMatrix)
    for (const bh::Ref<bh::Box>& cell : row)
      if (cell && cell->ballAttached && matches(*cell->ballAttached)) return true;
  return false;
}

// Below the border's top edge a ball cut loose could never be caught.
bool anyBallBelowTheBottomBorder(const bh::MatrixCore& board) {
  auto* border = sim->engine().findObjectOfType<bh::BotBorder>();
  return border && anyBallInACell(board, [&](const bh::Ball& ball) {
           return ball.transform().position().y - board.sizeOneBall * 0.5f < border->topEdge();
         });
}

void checkRescues(const bh::GameController& gc) {
  require(gc.targetMissionCount <= gc.targetMission, "more dragons rescued than the level holds");
}

void play(std::string_view text, bool parsed, uint32_t aim) {
  std::ofstream(assets / "Levels" / "2.txt", std::ios::binary) << text;
  command("level 2");
  command("frames 1");
  bh::MatrixCore* board = bh::maybeService<bh::MatrixCore>();
  bh::GameController* gc = bh::maybeService<bh::GameController>();
  require(board && gc, "the level scene has no board or no controller");
  if (!board->loadFailure().empty()) {
    require(!anyBallInACell(*board, [](const bh::Ball&) { return true; }),
            "a level that failed to load built a grid");
    return;
  }
  require(parsed, "the game loaded a file the parser refuses");
  require(command("until ready 8"), "a level that loaded never got ready to play");
  require(gc->fireTurnLeft >= 1, "play started with no shots");
  require(gc->gun && gc->gun->fireBall, "play started with no ball in the gun");
  require(gc->targetMissionCount < gc->targetMission, "a level was decided before its first shot");
  require(!anyBallBelowTheBottomBorder(*board), "a ball starts below the bottom border");
  // Somewhere across the aiming range, picked by the input.
  float x = -5.0f + static_cast<float>(aim % 96) * 0.1f;
  command("shoot " + std::to_string(x) + " 3");
  checkRescues(*gc);
  require(command("until idle 10"), "the board never came to rest after a shot");
  checkRescues(*gc);
}

void removeAssets() {
  std::error_code ignored;
  fs::remove_all(assets, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  assets = fs::temp_directory_path() / ("bubblehatch-fuzz-" + std::to_string(getpid()));
  fs::create_directories(assets / "Levels");
  std::atexit(removeAssets);
  bh::sim::SimOptions options;
  options.assets = assets.string();
  sim = std::make_unique<bh::sim::Simulator>(options);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool parsed = checkParser(text);
  uint32_t aim = 0;
  for (uint8_t byte : text) aim = aim * 31 + byte;
  play(text, parsed, aim);
  return 0;
}
