// Bubble Hatch in a browser page: the game in the page's canvas, one frame for each of
// the browser's animation frames, progress in the page's IndexedDB.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameStart.h"
#include "app/SharedLevel.h"
#include "app/web/PageProbe.h"
#include "art/paint/BakedAssets.h"
#include "content/StoreLinks.h"
#include "platform/app/App.h"
#include "platform/app/EngineFactory.h"
#include "platform/app/WebApplication.h"
#include "platform/app/WebPage.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SyncedStore.h"

namespace {

// Where the build packs the assets folder.
constexpr const char* kAssets = "/assets";

void logLine(const std::string& line) { std::cerr << line << "\n"; }

void showAndLog(const std::string& line) {
  logLine(line);
  bh::showPageNotice(line);
}

// The query's seed and level, as the desktop's flags ("seed=3&level=2"); other keys are the
// page's own and are left alone.
std::vector<std::string> queryFlags(const std::string& query) {
  std::vector<std::string> flags;
  std::istringstream pairs(query);
  std::string pair;
  while (std::getline(pairs, pair, '&')) {
    size_t eq = pair.find('=');
    std::string key = pair.substr(0, eq);
    if (key != "seed" && key != "level") continue;
    flags.push_back("--" + key);
    flags.push_back(eq == std::string::npos ? "" : pair.substr(eq + 1));
  }
  return flags;
}

bh::GameOptions pageOptions() {
  bh::GameOptions o;
  o.assets = kAssets;
  // The window starts at the canvas's size in the page; the loop follows it from there.
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1 && h >= 1) {
    o.window.width = static_cast<int>(w);
    o.window.height = static_cast<int>(h);
  }
  std::string error;
  bh::GameOptions asked = o;
  if (bh::parseGameOptions(queryFlags(bh::pageQuery()), &asked, &error)) return asked;
  logLine("bubblehatch: ignoring the page address's options: " + error);
  return o;
}

std::unique_ptr<bh::Store> openPageStore() {
  std::string why;
  bool ready = bh::browserStorageReady(&why);
  if (!ready) logLine("store: the page has no lasting storage (" + why + ")");
  auto keep = [](const bh::Store& flushed) { bh::syncBrowserStorage(bh::storeEntriesText(flushed)); };
  return bh::openBrowserStore(std::string(bh::kBrowserStoreFolder) + "/progress.db", ready, logLine, showAndLog,
                              keep, ready ? bh::pendingBrowserStorage() : "");
}

// The running game; it lives as long as the page.
struct Game {
  std::unique_ptr<bh::Engine> engine;
  std::unique_ptr<bh::WindowLoop> loop;
  bool started = false;
  int scene = -1;
};
Game* game = nullptr;

// The level scene's build index: the screen stays awake while one is played.
constexpr int kLevelScene = 2;

void frame() {
  if (!game->loop->tick()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!game->started) {
    game->started = true;
    bh::showGameStarted();
  }
  if (int scene = game->engine->sceneIndex(); scene != game->scene) {
    game->scene = scene;
    bh::keepScreenAwake(scene == kLevelScene);
  }
}

}  // namespace

int main() {
  bh::content::useBakedAssets(BUBBLEHATCH_BAKED_DIR, logLine);
  bh::GameOptions o = pageOptions();
  std::string error;
  bh::EngineConfig config = bh::gameEngineConfig(o, &error);
  if (!config.renderBackend) {
    showAndLog(error);
    return 1;
  }
  config.audioDevice = bh::openSdlAudioDevice(logLine);
  std::optional<bh::content::StoreLinkSettings> links =
      bh::content::loadStoreLinkSettings(bh::Resources(o.assets).filePath(bh::content::kStoreLinksFile), logLine);
  config.application = std::make_unique<bh::WebApplication>(links ? links->packageIdentifier : "", logLine);
  // A shared level plays on its own and never opens the player's progress; leaving it
  // opens the page as usual. A code that cannot be played says why over the usual game.
  static bh::SharedLevel shared;
  std::string code = bh::levelCodeOfFragment(bh::pageFragment());
  bool sharing = !code.empty() && shared.open(code, &error);
  if (!code.empty() && !sharing) showAndLog(error);
  config.store = sharing ? std::make_unique<bh::MemoryStore>() : openPageStore();

  game = new Game{bh::newEngine(std::move(config)), nullptr};
  if (sharing)
    bh::startSharedLevel(*game->engine, std::move(links), shared.root(), bh::SharedLevel::kLevel, bh::leaveSharedLevel);
  else
    bh::startGame(*game->engine, std::move(links), o);
  bh::installPageProbe(*game->engine);
  game->loop = std::make_unique<bh::WindowLoop>(*game->engine, bh::LoopHost::Browser);
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
