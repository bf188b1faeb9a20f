// Bubble Hatch on the desktop: an SDL window with the mouse as the touch.
#include <cstdlib>
#include <random>
#include <iostream>
#include <string>

#include "content/GameContent.h"
#include "level/GameController.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SqliteStore.h"
#include "platform/StorePath.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

namespace {

struct Options {
  int level = 1;
  std::string assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string store;
  uint32_t seed = 0;
  bh::WindowOptions window;
  std::string screenshot;
  int frames = 120;
};

int usage(const char* why = nullptr) {
  if (why) std::cerr << "bubblehatch: " << why << "\n";
  std::cerr << "usage: bubblehatch [--level N] [--assets DIR] [--store PATH] [--seed N]\n"
               "                  [--width W --height H] [--screenshot FILE.png [--frames N]]\n";
  return 2;
}

bool readInt(const char* text, int min, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v < min || v > 1000000) return false;
  *out = static_cast<int>(v);
  return true;
}

// Returns 0 when the options were read, else the exit code.
int parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") return usage();
    if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
    const char* v = argv[++i];
    int n = 0;
    if (a == "--level" && readInt(v, 1, &n)) o->level = n;
    else if (a == "--frames" && readInt(v, 1, &n)) o->frames = n;
    else if (a == "--width" && readInt(v, 90, &n)) o->window.width = n;
    else if (a == "--height" && readInt(v, 160, &n)) o->window.height = n;
    else if (a == "--seed" && readInt(v, 0, &n)) o->seed = static_cast<uint32_t>(n);
    else if (a == "--assets") o->assets = v;
    else if (a == "--store") o->store = v;
    else if (a == "--screenshot") o->screenshot = v;
    else return usage(("bad option " + a + " " + v).c_str());
  }
  return 0;
}

void logLine(const std::string& line) { std::cerr << line << "\n"; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int code = parse(argc, argv, &o)) return code;

  bool offscreen = !o.screenshot.empty();
  std::string error;
  bh::EngineConfig config;
  config.assetRoot = o.assets;
  config.seed = o.seed ? o.seed : static_cast<uint32_t>(std::random_device{}());
  config.renderBackend = offscreen ? bh::makeOffscreenBackend(540, 960, &error)
                                   : bh::makeWindowBackend(o.window, &error);
  if (!config.renderBackend) {
    std::cerr << "render: " << error << "\n";
    return 1;
  }
  if (!offscreen) config.audioDevice = bh::openSdlAudioDevice(logLine);
  config.store = bh::openSqliteStore(o.store.empty() ? bh::defaultStorePath() : o.store, logLine,
                                     bh::StoreAccess::OneGame);

  bh::Engine engine(std::move(config));
  bh::content::installGame(engine);
  bh::GameController::currentLevel = bh::LevelStruct(bh::GAME_CLASSIC, o.level);
  engine.loadSceneNow(0);

  if (offscreen) {
    if (!bh::renderOffscreenFrames(engine, o.frames, o.screenshot, &error)) {
      std::cerr << "render: " << error << "\n";
      return 1;
    }
    return 0;
  }
  return bh::runWindowLoop(engine);
}
