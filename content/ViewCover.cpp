#include "content/ViewCover.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace bh::content {

void ViewCover::awake() { home_ = transform().localPosition; }

void ViewCover::lateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera || size.x <= 0 || size.y <= 0) return;
  Rect view = camera->viewBounds(), reference = camera->referenceBounds();
  // Offsets from the reference view, not world places: a shaking camera shakes the
  // scenery as it always did. The picture keeps its margins past the reference view.
  float across = (view.min.x + view.max.x - reference.min.x - reference.max.x) * 0.5f;
  float bottom = home_.y - size.y * 0.5f + view.min.y - reference.min.y;
  float height = view.size().y + size.y - reference.size().y;
  float scale = std::max({1.0f, view.size().x / size.x, height / size.y});
  transform().localPosition = {home_.x + across, bottom + scale * size.y * 0.5f, home_.z};
  transform().localScale = {scale, scale, 1};
}

}  // namespace bh::content
