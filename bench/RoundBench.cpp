// A full round board: the first 120 frames of a quarter turn (every ball follows the
// container, the border test runs every 20th step) against the same 120 frames at rest,
// each from a fresh board; balls counts what is left on the board after them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/Box.h"
#include "board/LockLevelRounded.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shooter/Gunn.h"
#include "sim/Simulator.h"

namespace {

constexpr int kFrames = 120;

// A round level's table holding every ball that the walls never grind away however the
// wheel turns, so a turning board keeps the balls of a resting one: each cell within 5.5 of
// the dad dragon (the walls' inner faces stand 5.63 from it, and a ball goes once its
// centre comes within 0.1 of one).
std::string fullRoundAssets() {
  static const std::string dir = [] {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "bubblehatch-round-disc-bench";
    std::filesystem::create_directories(root / "Levels");
    std::ofstream round(root / "Levels" / "1.txt");
    round << "MODE 1\nLIMIT 100000\n";
    constexpr float kReach = 5.5f;
    for (int r = 0; r < 30; ++r) {
      for (int c = 0; c < 11; ++c) {
        // Table cell (7, 5) is the dad dragon's; odd rows sit half a ball to the right.
        float x = 0.98f * static_cast<float>(c - 5) + (r % 2 == 1 ? 0.49f : 0.0f);
        float y = 0.8484f * static_cast<float>(7 - r);
        bool dragon = r == 7 && c == 5;
        round << (dragon ? 8 : x * x + y * y <= kReach * kReach ? (r + 2 * c) % 5 + 1 : 0) << ' ';
      }
      round << '\n';
    }
    return root.string();
  }();
  return dir;
}

struct FullRound {
  FullRound() : sim(options()) {}
  static bh::sim::SimOptions options() {
    bh::sim::SimOptions o;
    o.assets = fullRoundAssets();
    return o;
  }
  // A fresh board at rest with the gun loaded.
  void restart() {
    std::string error;
    sim.command("level 1", &error);
    sim.command("until ready", &error);
  }
  // The summed seconds of the coming frames.
  double timedFrames(int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) sim.engine().frame(bh::sim::Simulator::kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  int balls() const {
    int n = 0;
    for (const auto& row : bh::service<bh::MatrixCore>()->boxMatrix)
      for (const auto& cell : row) n += cell && cell->ballAttached ? 1 : 0;
    return n;
  }

  bh::sim::Simulator sim;
};

// An iteration is the 120 frames.
void BM_RoundFrameTurning(benchmark::State& state) {
  FullRound b;
  for (auto _ : state) {
    b.restart();
    // A quarter turn, as a shot from straight below landing under the dad dragon gives.
    bh::GameObject& container = *bh::service<bh::MatrixCore>()->container;
    container.getComponent<bh::LockLevelRounded>()->newRot = container.transform.localRotation - 90;
    state.SetIterationTime(b.timedFrames(kFrames));
  }
  state.counters["balls"] = b.balls();
}

void BM_RoundFrameAtRest(benchmark::State& state) {
  FullRound b;
  for (auto _ : state) {
    b.restart();
    state.SetIterationTime(b.timedFrames(kFrames));
  }
  state.counters["balls"] = b.balls();
}

}  // namespace

BENCHMARK(BM_RoundFrameTurning)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);
