// A level at rest drawn offscreen in software: a frame composed from the cached layer and
// what idles over it, against the same frame drawn in full; a level in play, a shot every
// 2 s, composed the same way; and planning a frame's layers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "sim/Simulator.h"

namespace {

bh::sim::SimOptions options(bool offscreen, int width = 540, int height = 960) {
  bh::sim::SimOptions o;
  o.assets = BUBBLEHATCH_GAME_ASSETS;
  o.offscreen = offscreen;
  o.width = width;
  o.height = height;
  return o;
}

void rest(bh::sim::Simulator& sim) {
  std::string error;
  for (const char* line : {"level 7", "until ready", "wait 1"}) sim.command(line, &error);
}

void BM_ComposedFrameAtRest(benchmark::State& state) {
  bh::sim::Simulator sim(options(true));
  rest(sim);
  for (auto _ : state) sim.engine().frame(bh::sim::Simulator::kFrame);
}

void BM_FullFrameAtRest(benchmark::State& state) {
  bh::sim::Simulator sim(options(true));
  rest(sim);
  for (auto _ : state) {
    sim.engine().renderer().backend().invalidate();
    sim.engine().frame(bh::sim::Simulator::kFrame);
  }
}

// Two seconds of play an iteration in a window of the two sizes given: a shot, its
// flight, landing and clears, then rest. frame_us is the mean cost of one of those
// frames, rebuilds the layer's redraws a shot.
void BM_ComposedFramesInPlay(benchmark::State& state) {
  constexpr int kFramesAShot = 120;
  bh::sim::Simulator sim(options(true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  rest(sim);
  const bh::LayerCache& layers = sim.engine().renderer().backend().layers();
  uint64_t rebuilds = layers.rebuilds();
  std::string error;
  int shots = 0;
  double seconds = 0;
  for (auto _ : state) {
    // Where the CPU script clicks: a little to each side in turn, up the board.
    bh::Vec2 at = bh::Camera::main()->screenToWorld({200.0f + 70.0f * static_cast<float>(shots++ % 3), 560});
    auto start = std::chrono::steady_clock::now();
    sim.command("shoot " + std::to_string(at.x) + " " + std::to_string(at.y), &error);
    for (int i = 2; i < kFramesAShot; ++i) sim.engine().frame(bh::sim::Simulator::kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["frame_us"] = seconds * 1e6 / (static_cast<double>(shots) * kFramesAShot);
  state.counters["rebuilds"] = static_cast<double>(layers.rebuilds() - rebuilds) / std::max(shots, 1);
}

void BM_PlanLayersAtRest(benchmark::State& state) {
  bh::sim::Simulator sim(options(false));
  rest(sim);
  const bh::DrawList& list = sim.engine().renderer().lastDrawList();
  bh::LayerCache layers;
  for (auto _ : state) {
    layers.plan(list, list.screenSize);
    benchmark::DoNotOptimize(layers.present());
  }
}

}  // namespace

BENCHMARK(BM_ComposedFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposedFramesInPlay)->Args({540, 960})->Args({1080, 1920})->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanLayersAtRest)->Unit(benchmark::kMicrosecond);
