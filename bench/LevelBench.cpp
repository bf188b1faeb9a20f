// Level loading, and the frame of a full classic board at rest and while it scrolls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "sim/Simulator.h"

namespace {

// Level 1: every classic cell full; level 2: a round window full down to the lowest row
// that still starts above the bottom border.
std::string fullBoardAssets() {
  static const std::string dir = [] {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "bubblehatch-bench";
    std::filesystem::create_directories(root / "Levels");
    std::ofstream classic(root / "Levels" / "1.txt");
    classic << "MODE 0\nLIMIT 30\n";
    for (int r = 0; r < 60; ++r) {
      for (int c = 0; c < 11; ++c) classic << (r == 59 && c == 5 ? 7 : (r + c) % 5 + 1) << ' ';
      classic << '\n';
    }
    std::ofstream round(root / "Levels" / "2.txt");
    round << "MODE 1\nLIMIT 30\n";
    for (int r = 0; r < 22; ++r) {
      for (int c = 0; c < 11; ++c) round << (r == 7 && c == 5 ? 8 : (r * 3 + c) % 5 + 1) << ' ';
      round << '\n';
    }
    return root.string();
  }();
  return dir;
}

bh::sim::SimOptions fullBoardOptions() {
  bh::sim::SimOptions options;
  options.assets = fullBoardAssets();
  return options;
}

// The full classic board at rest with the gun loaded.
void playReady(bh::sim::Simulator& sim) {
  std::string error;
  sim.command("level 1", &error);
  sim.command("until ready", &error);
}

void loadLevel(benchmark::State& state, int level) {
  bh::sim::Simulator sim(fullBoardOptions());
  for (auto _ : state) {
    state.PauseTiming();
    bh::GameController::currentLevel() = bh::LevelStruct(bh::GAME_CLASSIC, level);
    sim.engine().loadSceneNow(2);
    state.ResumeTiming();
    sim.engine().frame(bh::sim::Simulator::kFrame);  // the first frame parses and builds the grid
  }
  const bh::MatrixCore& board = *bh::service<bh::MatrixCore>();
  state.counters["cells"] = static_cast<double>(board.SUM_ROW * board.SUM_COL);
}

void BM_LoadClassicFullBoard(benchmark::State& state) { loadLevel(state, 1); }
void BM_LoadRoundFullBoard(benchmark::State& state) { loadLevel(state, 2); }

void BM_RestingFrameFullClassicBoard(benchmark::State& state) {
  bh::sim::Simulator sim(fullBoardOptions());
  playReady(sim);
  for (auto _ : state) sim.engine().frame(bh::sim::Simulator::kFrame);
}

void BM_ScrollingFrameFullClassicBoard(benchmark::State& state) {
  bh::sim::Simulator sim(fullBoardOptions());
  playReady(sim);
  bh::MatrixCore& board = *bh::service<bh::MatrixCore>();
  bh::Vec2 home = board.endPos;
  int i = 0;
  for (auto _ : state) {
    // Up and down by a row every half second, so the board moves in every frame.
    board.endPos = {home.x, home.y + ((i++ / 30) % 2 == 0 ? board.ySizeBox : 0.0f)};
    board.currentMatrixState = bh::MATRIX_UPDATE;
    sim.engine().frame(bh::sim::Simulator::kFrame);
  }
}

}  // namespace

BENCHMARK(BM_LoadClassicFullBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRoundFullBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestingFrameFullClassicBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollingFrameFullClassicBoard)->Unit(benchmark::kMicrosecond);
