/*
 * Keeps the registry's object across scene changes only when its service claim succeeds.
 */
#include "board/StaticSpriteGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

void StaticSpriteGame::awake() {
  if (!engine().services().claim(this)) return;
  gameObject()->keepAcrossScenes();
}

}  // namespace bh
