// Play on a full classic board: a frame while a shot flies (trail and aim dots running),
// a frame while aiming (cast and dot layout every frame), every frame of play, the worst
// frame of a stretch of play, and the connectivity pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "shooter/DrawLine.h"
#include "shooter/Gunn.h"
#include "sim/Simulator.h"

namespace {

// A classic board full down to row 54 (the last five rows stay free for the shots),
// colours in diagonal stripes, one dragon at the bottom, shots enough for any run.
std::string fullBoardAssets() {
  static const std::string dir = [] {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "bubblehatch-play-bench";
    std::filesystem::create_directories(root / "Levels");
    std::ofstream classic(root / "Levels" / "1.txt");
    classic << "MODE 0\nLIMIT 100000\n";
    for (int r = 0; r < 55; ++r) {
      for (int c = 0; c < 11; ++c) classic << (r == 54 && c == 5 ? 7 : (r + c) % 5 + 1) << ' ';
      classic << '\n';
    }
    return root.string();
  }();
  return dir;
}

struct FullBoard {
  FullBoard() : sim(options()) {
    std::string error;
    sim.command("level 1", &error);
    sim.command("until ready", &error);
    waitForGun();
  }
  static bh::sim::SimOptions options() {
    bh::sim::SimOptions o;
    o.assets = fullBoardAssets();
    return o;
  }
  bh::Engine& engine() { return sim.engine(); }
  void frame() { engine().frame(bh::sim::Simulator::kFrame); }
  void waitForGun() {
    for (int i = 0; i < 600 && !bh::service<bh::GameController>()->gun->readyToFire; ++i) frame();
  }
  bh::Vec2 screen(bh::Vec2 world) { return bh::Camera::main()->worldToScreen(world); }
  bool shotInFlight() {
    for (bh::Ball* b : engine().findObjectsOfType<bh::Ball>())
      if (b->isFlying) return true;
    return false;
  }
  // Shoots towards a wall, alternating sides, so the shot bounces before it lands.
  void shoot() {
    waitForGun();
    side = -side;
    bh::Vec2 target = screen({side * 5.0f, -4.0f});
    engine().input().press(target);
    frame();
    engine().input().release(target);
    frame();
  }
  // One frame of play, shot after shot towards alternating walls: press when the gun is
  // ready, release in the next frame. Returns the frame's seconds.
  double playFrame() {
    bh::Vec2 target = screen({side * 5.0f, -4.0f});
    if (pressed) {
      engine().input().release(target);
      pressed = false;
      side = -side;
    } else if (bh::service<bh::GameController>()->gun->readyToFire) {
      engine().input().press(target);
      pressed = true;
    }
    return timed([&] { frame(); });
  }
  template <class F>
  double timed(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  bh::sim::Simulator sim;
  float side = 1;
  bool pressed = false;
};

void BM_FrameWithShotInFlightFullBoard(benchmark::State& state) {
  FullBoard b;
  for (auto _ : state) {
    while (!b.shotInFlight()) b.shoot();
    state.SetIterationTime(b.timed([&] { b.frame(); }));
  }
}

// Shot after shot, every frame timed: aiming, flight, landing, clears, falls and the
// board rising after them.
void BM_PlayFramesFullBoard(benchmark::State& state) {
  FullBoard b;
  for (auto _ : state) state.SetIterationTime(b.playFrame());
}

// The same 30 s of play replayed from a fresh run each iteration. Every frame keeps its
// quickest time over the replays, so a frame the machine interrupted does not pass for the
// board's worst; worst_us is the slowest frame so kept, worst_frame its place in the play.
void BM_WorstPlayFrameFullBoard(benchmark::State& state) {
  constexpr size_t kFrames = 1800;
  std::vector<double> quickest(kFrames, std::numeric_limits<double>::infinity());
  std::vector<size_t> objectsSeen;
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard b;
    state.ResumeTiming();
    std::vector<size_t> objects;
    double total = 0;
    for (size_t i = 0; i < kFrames; ++i) {
      double seconds = b.playFrame();
      quickest[i] = std::min(quickest[i], seconds);
      total += seconds;
      objects.push_back(b.engine().objects().size());
    }
    // A replay that took another course would compare different frames.
    if (!objectsSeen.empty() && objects != objectsSeen) state.SkipWithError("the replays differ");
    objectsSeen = std::move(objects);
    state.SetIterationTime(total / static_cast<double>(kFrames));
  }
  auto worst = std::max_element(quickest.begin(), quickest.end());
  state.counters["worst_us"] = *worst * 1e6;
  state.counters["worst_frame"] = static_cast<double>(worst - quickest.begin());
}

void BM_AimingFrameFullBoard(benchmark::State& state) {
  FullBoard b;
  b.waitForGun();
  b.engine().input().press(b.screen({-3, -3}));
  b.frame();
  int i = 0;
  for (auto _ : state) {
    // A new touch point every frame, so the dots are laid out every frame.
    b.engine().input().move(b.screen({-3.0f + 0.01f * static_cast<float>(i++ % 600), -3}));
    state.SetIterationTime(b.timed([&] { b.frame(); }));
  }
  if (!b.sim.engine().findObjectOfType<bh::DrawLine>()->draw) state.SkipWithError("not aiming");
}

void BM_ConnectivityPassFullBoard(benchmark::State& state) {
  FullBoard b;
  bh::MatrixCore* board = bh::maybeService<bh::MatrixCore>();
  int anchored = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board->findAllNotAloneBall());
    anchored = static_cast<int>(board->notAloneBallList.size());
  }
  state.counters["anchored"] = anchored;
}

}  // namespace

BENCHMARK(BM_FrameWithShotInFlightFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFramesFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstPlayFrameFullBoard)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimingFrameFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectivityPassFullBoard)->Unit(benchmark::kMicrosecond);
