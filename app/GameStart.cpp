#include "app/GameStart.h"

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

void startGame(Engine& engine, std::optional<content::StoreLinkSettings> links, const GameOptions& options) {
  installGame(engine, std::move(links));
  if (options.level > 0) {
    GameController::currentLevel = LevelStruct(GAME_CLASSIC, options.level);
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
