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
  return bh::openBrowserStore(std::string(bh::kBrowserStoreFolder) + "/progress.db", ready, logLine, showAndLog,
                              bh::syncBrowserStorage);
}

// The running game; it lives as long as the page.
struct Game {
  std::unique_ptr<bh::Engine> engine;
  std::unique_ptr<bh::WindowLoop> loop;
};
Game* game = nullptr;

void frame() {
  if (!game->loop->tick()) emscripten_cancel_main_loop();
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
  config.store = openPageStore();

  game = new Game{bh::newEngine(std::move(config)), nullptr};
  bh::startGame(*game->engine, std::move(links), o);
  bh::installPageProbe(*game->engine);
  game->loop = std::make_unique<bh::WindowLoop>(*game->engine, bh::LoopHost::Browser);
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
