#include "board/StaticSpriteGame.h"

#include "platform/Engine.h"

namespace bh {

Ref<StaticSpriteGame> StaticSpriteGame::Instance;

void StaticSpriteGame::awake() {
  if (Instance && Instance.get() != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->keepAcrossScenes();
}

}  // namespace bh
