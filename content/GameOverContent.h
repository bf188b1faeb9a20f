#pragma once

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The game-over panel with its sad dragon and the home and replay buttons, linked to gc
/// as its gameOverPanel.
void buildGameOverPanel(Engine& engine, GameController& gc);

}  // namespace bh::content
