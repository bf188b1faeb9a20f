#include "content/GameContent.h"

#include "content/ContentParts.h"
#include "content/MapScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "run/Progress.h"

namespace bh::content {

namespace {

void defineSortingLayers(Engine& e) {
  e.renderer().setSortingLayers({"Background", "Default", "Ball", "Dragon", "Gun", "Effect", "HUD", "Mask"});
}

void definePhysicsLayers(Engine& e) {
  Physics& p = e.physics();
  int fired = p.layer("FiredBall");
  int falling = p.layer("FallingBall");
  int top = p.layer("TopMatrix");
  int resting = p.layer("Default");
  // The gun's balls and a shot in flight never meet.
  p.setLayersCollide(fired, fired, false);
  // Cut-loose balls fall through the grid and the top border, but bounce off the walls.
  p.setLayersCollide(falling, resting, false);
  p.setLayersCollide(falling, fired, false);
  p.setLayersCollide(falling, top, false);
  p.setLayersCollide(falling, falling, false);
}

}  // namespace

void installGame(Engine& engine) {
  // The unlock as stored, whatever scene the run starts in: a win lifts it from there.
  Progress::of(engine);
  defineSortingLayers(engine);
  definePhysicsLayers(engine);
  engine.registerScene(0, buildTitleScene);
  engine.registerScene(1, buildMapScene);
  engine.registerScene(2, buildLevelScene);
}

}  // namespace bh::content
