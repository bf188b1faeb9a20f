#include "app/GameStart.h"

#include <utility>

#include "content/GameContent.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"

namespace bh {

void startGame(Engine& engine, std::optional<content::StoreLinkSettings> links, const GameOptions& options) {
  content::installGame(engine);
  content::keepStoreLinks(engine, std::move(links));
  if (options.level > 0) {
    GameController::currentLevel = LevelStruct(GAME_CLASSIC, options.level);
    engine.loadSceneNow(2);
  } else {
    engine.loadSceneNow(0);
  }
}

}  // namespace bh
