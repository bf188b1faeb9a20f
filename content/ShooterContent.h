#pragma once
// The gun at the bottom of the level with its ball holders, and the aim line with its dots.

namespace bh {
class Engine;
class GameController;
class GameObject;
}  // namespace bh

namespace bh::content {

/// Builds the gun (with its fire-position glow) and the aim line with its dot template
/// and sprites, and links the gun to gc.
GameObject* buildShooter(Engine& engine, GameController& gc);

}  // namespace bh::content
