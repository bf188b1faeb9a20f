#pragma once

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The settings and shop buttons in the bottom corners, beside the shooter.
void buildHudButtons(Engine& engine, GameController& gc);
/// The wallet strip shown over the end panels (gc's newTopPanel, with topSumCoin), so
/// the player sees the bonus land.
void buildTopPanel(Engine& engine, GameController& gc);

}  // namespace bh::content
