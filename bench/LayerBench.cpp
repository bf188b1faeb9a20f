// A level at rest drawn offscreen in software: a frame composed from the cached layer and
// what idles over it, against the same frame drawn in full; and planning a frame's layers.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/LayerCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "sim/Simulator.h"

namespace {

bh::sim::SimOptions options(bool offscreen) {
  bh::sim::SimOptions o;
  o.assets = BUBBLEHATCH_GAME_ASSETS;
  o.offscreen = offscreen;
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
BENCHMARK(BM_PlanLayersAtRest)->Unit(benchmark::kMicrosecond);
