#pragma once
// Pieces the scene builders share.
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace bh {
class Engine;
class GameObject;
}

namespace bh::content {

/// The objects that live for the whole run (template registry, sound), made once.
void ensureRunObjects(Engine& engine);
/// The registry of templates, sprites and curves, filled for this engine.
GameObject* buildStaticSpriteGame(Engine& engine);
/// Scene 0: the title menu.
void buildTitleScene(Engine& engine);
/// Scene 2: one level.
void buildLevelScene(Engine& engine);
/// The level's camera, which frames the board where the level places it, over background.
void buildBoardCamera(Engine& engine, Color background);

}  // namespace bh::content
