#pragma once

namespace bh {
class Engine;
class GameController;
}

namespace bh::content {

/// The plain win and loss overlays (shown by the controller through winPanel and
/// gameOverPanel) with their replay and next-level buttons.
void buildResultOverlays(Engine& engine, GameController& gc);

}  // namespace bh::content
