#pragma once
// The board's effect templates, the rescue parts of the dragon balls, and the level
// scene's catch at the bottom, the board's feel and the shooter.

namespace bh {
class Engine;
class GameController;
class StaticSpriteGame;
}  // namespace bh

namespace bh::content {

/// Registers the explosion and lightning effects and the trail piece, and gives the dragon ball
/// templates (kinds 5 and 6) their break-out animation and rescue rule.
void addBoardTemplates(Engine& engine, StaticSpriteGame& registry);
/// Gives the scene's bottom border its catch rule and the board's container its round-mode
/// wheel (off until a level file asks for round mode), adds the board's feel (bursts, rising
/// points, the bomb's shake, falling balls' tumble), and builds the shooter, linked to gc.
void buildPlayContent(Engine& engine, GameController& gc);

}  // namespace bh::content
