#pragma once
// The level's HUD pieces beyond the plain texts: the score slider with its star markers,
// the compliment word, the target icon with its counter, the goal card, and the flying
// dragon copies that travel to the icon.

namespace bh {
class Engine;
class GameController;
class StaticSpriteGame;
}  // namespace bh

namespace bh::content {

/// Builds the slider, markers, compliment, target icon and goal card and links them to gc.
void buildHudContent(Engine& engine, GameController& gc);
/// Registers the flying copies of a freed baby and dad dragon and their flight curves.
void addDragonCopies(Engine& engine, StaticSpriteGame& registry);

}  // namespace bh::content
