#pragma once
// The mascot dragon to the left of the gun.

namespace bh {
class Engine;
class GameController;
class GameObject;
}  // namespace bh

namespace bh::content {

/// Builds the mascot with its animations, already saying hello, and links it to gc.
GameObject* buildMascot(Engine& engine, GameController& gc);

}  // namespace bh::content
