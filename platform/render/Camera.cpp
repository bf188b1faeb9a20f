/*
 * Maps between world units, logical pixels with y up, and window pixels with y down. The camera
 * widens its reference view to the screen's shape, and both point conversions go through that
 * view, so they stay inverses of each other. The letterbox then carries logical pixels to the
 * window and back.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace bh {

void Camera::awake() { engine().renderer().add(this); }

Camera* Camera::main() { return Engine::current().renderer().mainCamera(); }

float referenceScale(Vec2 screen) {
  return std::min(screen.x / kReferenceScreen.x, screen.y / kReferenceScreen.y);
}

Vec2 fillingScreen(Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return kReferenceScreen;
  // A 1080 x 2400 window has scale min(2, 2.5) = 2 and gives 540 x 1200.
  return window * (1 / referenceScale(window));
}

Rect Camera::referenceBounds() const {
  Vec2 half{orthographicSize * kReferenceScreen.x / kReferenceScreen.y, orthographicSize};
  Vec2 c = transform().position().xy();
  return {c - half, c + half};
}

Rect Camera::viewBounds() const {
  Rect ref = referenceBounds();
  Vec2 screen = engine().screenSize();
  float scale = referenceScale(screen);
  if (scale <= 0) return ref;
  // World units per logical pixel stay those of the reference: the extra pixels are
  // extra world.
  Vec2 refPx = kReferenceScreen * scale;
  // One factor is 1, so only one axis gains room. With size 5 on a 540 x 1200 screen the reference
  // height 10 gains 10 * (1200 / 960 - 1) = 2.5; anchor y 0.5 puts 1.25 below it, 0 puts all of it
  // above.
  Vec2 extra{ref.size().x * (screen.x / refPx.x - 1), ref.size().y * (screen.y / refPx.y - 1)};
  Vec2 min{ref.min.x - extra.x * viewAnchor.x, ref.min.y - extra.y * viewAnchor.y};
  return {min, min + ref.size() + extra};
}

Vec2 Camera::screenToWorld(Vec2 px) const {
  Rect v = viewBounds();
  Vec2 screen = engine().screenSize();
  return {v.min.x + px.x / screen.x * v.size().x, v.min.y + px.y / screen.y * v.size().y};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  Rect v = viewBounds();
  Vec2 screen = engine().screenSize();
  return {(world.x - v.min.x) / v.size().x * screen.x, (world.y - v.min.y) / v.size().y * screen.y};
}

Letterbox fitLetterbox(Vec2 windowSize, Vec2 logicalSize) {
  Letterbox box;
  box.logicalSize = logicalSize;
  if (logicalSize.x <= 0 || logicalSize.y <= 0) return box;
  // The smaller ratio fits both axes: 540 x 960 in 1200 x 1920 gets scale 2 and offset (60, 0). A
  // negative window size gives scale 0, which windowToLogical checks before dividing.
  box.scale = std::max(0.0f, std::min(windowSize.x / logicalSize.x, windowSize.y / logicalSize.y));
  box.offset = (windowSize - logicalSize * box.scale) * 0.5f;
  return box;
}

Vec2 Letterbox::windowToLogical(Vec2 window) const {
  if (scale <= 0) return {};
  Vec2 v = (window - offset) / scale;
  // The offset is measured from the top, so y is flipped only after it is removed and the scale
  // divided out.
  return {v.x, logicalSize.y - v.y};
}

Vec2 Letterbox::logicalToWindow(Vec2 logical) const {
  return offset + Vec2{logical.x, logicalSize.y - logical.y} * scale;
}

}  // namespace bh
