#include "board/StaticSpriteGame.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace bh {

Ref<StaticSpriteGame> StaticSpriteGame::Instance;

void StaticSpriteGame::awake() {
  if (!engine().services().claim(this)) return;
  Instance = this;
  gameObject()->keepAcrossScenes();
}

}  // namespace bh
