/*
 * Builds the engine's configuration from the options, then opens the first scene in one of three
 * ways: the usual game, a shared level or the editor. Each way installs the scenes and store links
 * first and loads a scene only after that. The level to play travels through
 * GameController::currentLevel(), shared state that has to be set before the level scene loads.
 */
#include "app/GameStart.h"

#include <random>
#include <utility>

#include "content/ContentParts.h"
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
  // Seed 0 means that none was chosen, so --seed 0 also gives a random one.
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

void startSharedLevel(Engine& engine, std::optional<content::StoreLinkSettings> links, const std::string& levelRoot,
                      int32_t level, std::function<void()> leave) {
  installGame(engine, std::move(links));
  // Serves as both scene 0 and scene 1. After telling leave, it builds the level scene again, so
  // the engine still has a scene to run.
  SceneBuilder away = [leave = std::move(leave)](Engine& e) {
    if (leave) leave();
    content::buildLevelScene(e);
  };
  engine.registerScene(0, away);
  engine.registerScene(1, away);
  GameController::currentLevel() = LevelStruct(GAME_CLASSIC, level);
  engine.loadSceneNow(2);
  // Only the level file comes from there: the run's settings were read as the scene was built.
  engine.resources().setRoot(levelRoot);
}

void startEditor(Engine& engine, std::optional<content::StoreLinkSettings> links,
                 const content::EditorSettings& editor) {
  installGame(engine, std::move(links));
  content::installEditor(engine, editor);
  engine.loadSceneNow(content::kEditorScene);
}

}  // namespace bh
