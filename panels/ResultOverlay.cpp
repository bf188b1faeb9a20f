/*
 * Turns the pointer into reference pixels measured from the view's middle and tests it against the
 * buttons in list order; the first hit sets the level and loads scene 2.
 */
#include "panels/ResultOverlay.h"

#include <algorithm>
#include <cmath>

#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace bh {

void ResultOverlay::onEnable() { armedAt_ = engine().time().time + armDelay; }

void ResultOverlay::update() {
  Engine& e = engine();
  // Presses before armedAt_ are dropped, not kept for later.
  if (e.time().time < armedAt_ || !e.input().pressedThisFrame()) return;
  Vec2 screen = e.screenSize();
  float scale = uiScale(screen);
  Vec2 origin = uiPoint(screen, {0.5f, 0.5f}, {0, 0});
  Vec2 pointer = (e.input().pointer() - origin) / scale;
  for (const Button& b : buttons) {
    Vec2 d = pointer - b.centre;
    // Edges count: a button centred at 0 and 200 wide takes x from -100 to 100.
    if (std::abs(d.x) <= b.size.x * 0.5f && std::abs(d.y) <= b.size.y * 0.5f) {
      choose(b);
      return;
    }
  }
}

void ResultOverlay::choose(const Button& button) {
  // The level never drops below 1, even with a negative step.
  GameController::currentLevel.level = std::max(1, GameController::currentLevel.level + button.levelStep);
  engine().loadScene(2);
}

}  // namespace bh
