// Bubble Hatch on the desktop: an SDL window with the mouse as the touch.
#include <malloc.h>

#include <chrono>
#include <iostream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameStart.h"
#include "app/SharedLevel.h"
#include "art/paint/BakedAssets.h"
#include "content/EditorScene.h"
#include "content/StoreLinks.h"
#include "editor/LevelCheck.h"
#include "platform/app/App.h"
#include "platform/app/ChildProcess.h"
#include "platform/app/DesktopApplication.h"
#include "platform/app/EngineFactory.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StorePath.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
// Used when the build names no assets folder; --assets replaces it at run time.
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif
#ifndef BUBBLEHATCH_BAKED_DIR
// No flag changes this one, so only the build can point it elsewhere.
#define BUBBLEHATCH_BAKED_DIR "baked"
#endif

namespace {
// Goes to stderr, which leaves stdout to the usage text and the figures that scripts read.
void logLine(const std::string& line) { std::cerr << line << "\n"; }

void printFrameStats(bh::Engine& engine, std::chrono::steady_clock::duration ran) {
  double seconds = std::chrono::duration<double>(ran).count();
  uint64_t frames = engine.time().frameCount;
  const bh::LayerCache& layers = engine.renderer().backend().layers();
  // The test avoids a division by zero when no time has passed; 600 frames in 10 s print as 60 a
  // second.
  std::cout << "frames: " << frames << " in " << seconds << " s (" << (seconds > 0 ? frames / seconds : 0)
            << " a second), " << layers.presents() << " shown, " << layers.rebuilds() << " layer rebuilds\n";
}

// The start-up script takes the wall clock at exec and reads this line.
void printFirstFrame(std::chrono::steady_clock::duration sinceMain) {
  // The system clock, because the script compares this with a time taken in another process; the
  // steady clock has no epoch that both are sure to share.
  auto epoch = std::chrono::system_clock::now().time_since_epoch();
  // At the default six digits a value such as 1700000000.5 would print as 1.7e+09, so fixed
  // notation is needed here and undone afterwards. The flush lets the script read the line while
  // the game is still running.
  std::cout << std::fixed << "first frame: at " << std::chrono::duration<double>(epoch).count() << " s since the epoch, "
            << std::chrono::duration<double>(sinceMain).count() << " s after main\n"
            << std::defaultfloat << std::flush;
}
}  // namespace

int main(int argc, char** argv) {
  auto mainStart = std::chrono::steady_clock::now();
  // Each thread that allocates (sound synthesis, the audio device) would get a heap of
  // its own, which glibc keeps: the peak memory then varied by 20 MB from run to run.
  mallopt(M_ARENA_MAX, 2);
  bh::GameOptions o;
  o.assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string error;
  if (!bh::parseGameOptions({argc > 0 ? argv + 1 : argv, argv + argc}, &o, &error)) {
    std::cerr << "bubblehatch: " << error << "\n" << bh::kGameUsage;
    return 2;
  }
  if (o.help) {
    std::cout << bh::kGameUsage;
    return 0;
  }

  bool offscreen = !o.screenshot.empty();
  bh::EngineConfig config = bh::gameEngineConfig(o, &error);
  if (!config.renderBackend) {
    std::cerr << error << "\n";
    if (!offscreen) std::cerr << "bubblehatch: --screenshot FILE.png renders a frame without a display\n";
    return 1;
  }
  if (!offscreen) config.audioDevice = bh::openSdlAudioDevice(logLine);
  // Read before the engine: the desktop reports the app's identifier from them.
  std::optional<bh::content::StoreLinkSettings> links =
      bh::content::loadStoreLinkSettings(bh::Resources(o.assets).filePath(bh::content::kStoreLinksFile), logLine);
  config.application = std::make_unique<bh::DesktopApplication>(links ? links->packageIdentifier : "", logLine);
  bh::SharedLevel shared;
  if (!o.playCode.empty() && !shared.open(o.playCode, &error)) {
    std::cerr << "bubblehatch: " << error << "\n";
    return 1;
  }
  // Trying a level in the editor, or a shared one, wins stars and coins that the player
  // never earned: they stay in memory.
  if (o.edit > 0 || !o.playCode.empty())
    config.store = std::make_unique<bh::MemoryStore>();
  else
    config.store = bh::openSqliteStore(o.store.empty() ? bh::defaultStorePath() : o.store, logLine,
                                       bh::StoreAccess::OneGame);

  bh::content::useBakedAssets(BUBBLEHATCH_BAKED_DIR, logLine);
  bh::Engine engine = bh::makeEngine(std::move(config));
  if (o.edit > 0)
    bh::startEditor(engine, std::move(links), {o.edit, bh::programBeside(bh::LevelCheck::kProgram)});
  else if (!o.playCode.empty())
    bh::startSharedLevel(engine, std::move(links), shared.root(), bh::SharedLevel::kLevel, nullptr);
  else
    bh::startGame(engine, std::move(links), o);

  if (offscreen) {
    if (!bh::renderOffscreenFrames(engine, o.frames, o.screenshot, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    return 0;
  }
  auto start = std::chrono::steady_clock::now();
  bool firstShown = false;
  int code = bh::runWindowLoop(engine, [&] {
    if (!o.frameStats || firstShown || engine.renderer().backend().layers().presents() == 0) return;
    firstShown = true;
    printFirstFrame(std::chrono::steady_clock::now() - mainStart);
  });
  if (o.frameStats) printFrameStats(engine, std::chrono::steady_clock::now() - start);
  return code;
}
