#pragma once
// The level-1 intro: the dark overlay with its confirm button, and the three tutorial
// overlays it shows (aiming and shooting, swapping the gun's balls, the special-ball bag).

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// Builds the intro and its tutorials, all hidden, and links them to gc. Call it after
/// the gun and the bag exist: the tips point at them.
void buildIntro(Engine& engine, GameController& gc);

}  // namespace bh::content
