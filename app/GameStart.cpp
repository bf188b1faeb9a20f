#include "app/GameStart.h"

#include <random>
#include <utility>

#include "content/GameContent.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"

namespace bh {

namespace {
void installGame(Engine& engine, std::optional<content::StoreLinkSettings> links) {
  content::installGame(engine);
  content::keepStoreLinks(engine, std::move(links));
}
}  // namespace

EngineConfig gameEngineConfig(const GameOptions& options, std::string* error) {
  EngineConfig config;
  config.assetRoot = options.assets;
  config.seed = options.seed ? options.seed : static_cast<uint32_t>(std::random_device{}());
  config.screenSize = gameScreenSize(options);
  config.renderBackend = makeGameBackend(options, error);
  return config;
}

void startGame(Engine& engine, std::optional<content::StoreLinkSettings> links, const GameOptions& options) {
  installGame(engine, std::move(links));
  if (options.level > 0) {
    GameController::currentLevel() = LevelStruct(GAME_CLASSIC, options.level);
    engine.loadSceneNow(2);
  } else {
    engine.loadSceneNow(0);
  }
}

void startEditor(Engine& engine, std::optional<content::StoreLinkSettings> links,
                 const content::EditorSettings& editor) {
  installGame(engine, std::move(links));
  content::installEditor(engine, editor);
  engine.loadSceneNow(content::kEditorScene);
}

}  // namespace bh
