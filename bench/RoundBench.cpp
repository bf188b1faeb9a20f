// A full round board: a frame while the wheel turns (every ball follows the container,
// the border test runs every 20th step) against a frame at rest.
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

// A round level's table filled down to the lowest row that still starts above the bottom
// border, the dad dragon at its place.
std::string fullRoundAssets() {
  static const std::string dir = [] {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "bubblehatch-round-bench";
    std::filesystem::create_directories(root / "Levels");
    std::ofstream round(root / "Levels" / "1.txt");
    round << "MODE 1\nLIMIT 100000\n";
    for (int r = 0; r < 22; ++r) {
      for (int c = 0; c < 11; ++c) round << (r == 7 && c == 5 ? 8 : (r + 2 * c) % 5 + 1) << ' ';
      round << '\n';
    }
    return root.string();
  }();
  return dir;
}

struct FullRound {
  FullRound() : sim(options()) {
    std::string error;
    sim.command("level 1", &error);
    sim.command("until ready", &error);
    wheel = bh::service<bh::MatrixCore>()->container->getComponent<bh::LockLevelRounded>();
  }
  static bh::sim::SimOptions options() {
    bh::sim::SimOptions o;
    o.assets = fullRoundAssets();
    return o;
  }
  double timedFrame() {
    auto t0 = std::chrono::steady_clock::now();
    sim.engine().frame(bh::sim::Simulator::kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  int balls() const {
    int n = 0;
    for (const auto& row : bh::service<bh::MatrixCore>()->boxMatrix)
      for (const auto& cell : row) n += cell && cell->ballAttached ? 1 : 0;
    return n;
  }

  bh::sim::Simulator sim;
  bh::LockLevelRounded* wheel = nullptr;
};

void BM_RoundFrameTurning(benchmark::State& state) {
  FullRound b;
  bh::Transform& container = bh::service<bh::MatrixCore>()->container->transform;
  for (auto _ : state) {
    // Always a quarter turn ahead, so the wheel eases in every frame.
    b.wheel->newRot = container.localRotation - 90;
    state.SetIterationTime(b.timedFrame());
  }
  state.counters["balls"] = b.balls();
}

void BM_RoundFrameAtRest(benchmark::State& state) {
  FullRound b;
  for (auto _ : state) state.SetIterationTime(b.timedFrame());
  state.counters["balls"] = b.balls();
}

}  // namespace

BENCHMARK(BM_RoundFrameTurning)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);
