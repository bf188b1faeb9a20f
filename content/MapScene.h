#pragma once

namespace bh {
class Engine;
}

namespace bh::content {

/// Scene 1: the level map.
void buildMapScene(Engine& engine);

}  // namespace bh::content
