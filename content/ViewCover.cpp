/*
 * Stretches or repaints a background each late update so it covers a view that differs from the
 * reference, measuring from the position saved in awake.
 */
#include "content/ViewCover.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace bh::content {

void ViewCover::awake() { home_ = transform().localPosition; }

Vec2 ViewCover::pictureFor(Vec2 viewSize) {
  auto* r = widen ? gameObject()->getComponent<SpriteRenderer>() : nullptr;
  if (!r || !r->sprite) return size;
  // A texture other than the one last put here means the scene swapped the picture, so it becomes
  // the new original and the remembered view is cleared to force a repaint.
  if (r->sprite.texture != shown_.texture) {
    framed_ = r->sprite;
    shown_ = framed_;
    shownFor_ = {};
  }
  if (viewSize.x != shownFor_.x || viewSize.y != shownFor_.y) {
    Sprite wide = widen(framed_, viewSize);
    shown_ = wide ? wide : framed_;
    shownFor_ = viewSize;
    r->sprite = shown_;
  }
  return shown_.texture == framed_.texture ? size : shown_.size;
}

void ViewCover::lateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera || size.x <= 0 || size.y <= 0) return;
  Rect view = camera->viewBounds(), reference = camera->referenceBounds();
  Vec2 picture = pictureFor(view.size());
  // Offsets from the reference view, not world places: a shaking camera shakes the
  // scenery as it always did. The picture keeps its margins past the reference view.
  float across = (view.min.x + view.max.x - reference.min.x - reference.max.x) * 0.5f;
  float bottom = home_.y - size.y * 0.5f + view.min.y - reference.min.y;
  // The view's height plus the picture's spare height: a 12-high picture, a 10-high reference and
  // a 14-high view give 16, so an unrepainted picture scales by 16 / 12.
  float height = view.size().y + size.y - reference.size().y;
  float scale = std::max({1.0f, view.size().x / picture.x, height / picture.y});
  transform().localPosition = {home_.x + across, bottom + scale * picture.y * 0.5f, home_.z};
  transform().localScale = {scale, scale, 1};
}

}  // namespace bh::content
