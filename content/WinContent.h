#pragma once

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The win panel with its stars, coin count-up, next button, fireworks and chest,
/// linked to gc as its winPanel.
void buildWinPanel(Engine& engine, GameController& gc);

}  // namespace bh::content
