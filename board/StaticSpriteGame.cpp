#include "board/StaticSpriteGame.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace bh {

void StaticSpriteGame::awake() {
  if (!engine().services().claim(this)) return;
  gameObject()->keepAcrossScenes();
}

}  // namespace bh
