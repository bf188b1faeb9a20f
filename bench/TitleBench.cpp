// The title's Play on the software renderer, offscreen, at a phone's window sizes: the
// worst frame from the tap until the map is shown, the peak memory over those frames
// against a level's in play, and the map's memory once it rests. Each run is a process
// of its own, so what one leaves in the heap does not count for the next, nor what the
// other benches left; each reads the art and sounds from the bake, as the game does.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "art/paint/BakedAssets.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "sim/Simulator.h"

namespace {

constexpr size_t kFigures = 7;
using Figures = std::array<double, kFigures>;

bh::sim::SimOptions options(int width, int height) {
  bh::sim::SimOptions o;
  o.assets = BUBBLEHATCH_GAME_ASSETS;
  o.offscreen = true;
  o.width = width;
  o.height = height;
  return o;
}

// This process's memory, MB: resident now (VmRSS) or at its peak (VmHWM).
double memoryMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// The peak starts again from what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double msOfFrame(bh::sim::Simulator& sim) {
  auto start = std::chrono::steady_clock::now();
  sim.engine().frame(bh::sim::Simulator::kFrame);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The peak over twenty seconds of a level, a shot every 2 s.
Figures levelPeak(int width, int height) {
  bh::sim::Simulator sim(options(width, height));
  std::string error;
  for (const char* line : {"level 7", "until ready", "wait 1"}) sim.command(line, &error);
  for (int shot = 0; shot < 10; ++shot) {
    bh::Vec2 at = bh::Camera::main()->screenToWorld({200.0f + 70.0f * static_cast<float>(shot % 3), 560});
    sim.command("shoot " + std::to_string(at.x) + " " + std::to_string(at.y), &error);
    sim.command("wait 2", &error);
  }
  return {memoryMb("VmHWM")};
}

// A finger dragging the map down a window's height, a step each frame: the mean and the
// slowest frame, ms, each drawn in full as the whole map moves.
std::pair<double, double> dragMap(bh::sim::Simulator& sim, int width, int height) {
  constexpr int kSteps = 30;
  std::string error;
  // y on a window 960 high, so the same drag at any size.
  auto at = [&](float y) {
    bh::Vec2 w = bh::Camera::main()->screenToWorld(
        {static_cast<float>(width) * 0.5f, y * static_cast<float>(height) / 960.0f});
    return std::to_string(w.x) + " " + std::to_string(w.y);
  };
  sim.command("press " + at(100), &error);
  double total = 0, worst = 0;
  for (int step = 1; step <= kSteps; ++step) {
    auto start = std::chrono::steady_clock::now();
    sim.command("move " + at(100 + 700.0f * static_cast<float>(step) / kSteps), &error);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms, worst = std::max(worst, ms);
  }
  sim.command("release", &error);
  return {total / kSteps, worst};
}

// The slowest frame of the fade and zoom, the frame that builds the map, the map's first
// drawn frame, the peak from the tap until the map has rested two seconds, and the map's
// memory then.
Figures titleToMap(int width, int height) {
  bh::sim::Simulator sim(options(width, height));
  std::string error;
  sim.command("scene 0", &error);
  sim.command("wait 3", &error);
  resetPeak();
  if (!sim.command("tap tapPlay", &error)) return {std::nan("")};
  double worst = 0, load = 0;
  int frames = 0;
  for (; sim.engine().sceneIndex() != 1 && frames < 600; ++frames) {
    double ms = msOfFrame(sim);
    if (sim.engine().sceneIndex() == 1) load = ms;
    else worst = std::max(worst, ms);
  }
  double mapFirst = msOfFrame(sim);
  sim.command("wait 2", &error);
  double peak = memoryMb("VmHWM");
  double rest = memoryMb("VmRSS");
  auto [dragMean, dragWorst] = dragMap(sim, width, height);
  return {worst, load, mapFirst, peak, rest, dragMean, dragWorst};
}

// Each run is this program started again, told by this variable what to measure ("level"
// or "title", the window's width and height, the pipe to write the figures to): a forked
// child would count the pages of the bench's own heap, which it shares, as its own.
constexpr const char* kRunVariable = "BUBBLEHATCH_TITLE_BENCH_RUN";

[[noreturn]] void measureAndExit(const char* run) {
  char what[8] = {};
  int width = 0, height = 0, fd = -1;
  if (std::sscanf(run, "%7s %d %d %d", what, &width, &height, &fd) != 4) _exit(2);
  // The art and sounds the game reads at start-up, not painted and synthesised here.
  if (!bh::content::useBakedAssets(BUBBLEHATCH_BAKED_DIR, [](const std::string&) {})) _exit(1);
  Figures mine = std::string(what) == "level" ? levelPeak(width, height) : titleToMap(width, height);
  ssize_t written = write(fd, mine.data(), sizeof mine);
  _exit(written == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
}

// The figures of one run; NaN where it died.
Figures inFreshProcess(const std::string& what, int width, int height) {
  Figures figures;
  figures.fill(std::nan(""));
  int fds[2];
  if (pipe(fds) != 0) return figures;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string run = what + " " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(fds[1]);
    setenv(kRunVariable, run.c_str(), 1);
    execl("/proc/self/exe", "bubblehatch-bench", "--benchmark_filter=^BM_TitleToMap/", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (child > 0 && read(fds[0], figures.data(), sizeof figures) != static_cast<ssize_t>(sizeof figures))
    figures.fill(std::nan(""));
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return figures;
}

// worst_ms: the slowest frame of the fade and zoom; load_ms: the frame the map's scene is
// built in; map_first_ms: the frame after, the map's first drawn; peak_ratio: the peak from the tap to the map at rest against a level's in play;
// map_MB: resident once the map has rested two seconds; drag_ms, drag_worst_ms: the
// frames of a finger dragging the map after.
void BM_TitleToMap(benchmark::State& state) {
  if (const char* run = std::getenv(kRunVariable)) measureAndExit(run);
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Figures level{}, title{};
  for (auto _ : state) {
    level = inFreshProcess("level", width, height);
    title = inFreshProcess("title", width, height);
  }
  if (std::isnan(title[0]) || std::isnan(level[0])) state.SkipWithError("a run died, found no bake or could not tap Play");
  state.counters["worst_ms"] = title[0];
  state.counters["load_ms"] = title[1];
  state.counters["map_first_ms"] = title[2];
  state.counters["peak_MB"] = title[3];
  state.counters["level_peak_MB"] = level[0];
  state.counters["peak_ratio"] = title[3] / level[0];
  state.counters["map_MB"] = title[4];
  state.counters["drag_ms"] = title[5];
  state.counters["drag_worst_ms"] = title[6];
}

}  // namespace

BENCHMARK(BM_TitleToMap)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);
