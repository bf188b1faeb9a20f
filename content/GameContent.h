#pragma once

namespace bh {
class Engine;
}

namespace bh::content {

/// Registers the game's scenes (0 title, 1 map, 2 level), sorting layers and physics
/// layers with their collision matrix.
void installGame(Engine& engine);

}  // namespace bh::content
