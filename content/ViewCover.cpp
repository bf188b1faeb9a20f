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
  float scale = std::max({1.0f, view.size().x / size.x, view.size().y / size.y});
  // Offsets from the reference view, not world places: a shaking camera shakes the
  // scenery as it always did.
  float across = (view.min.x + view.max.x - reference.min.x - reference.max.x) * 0.5f;
  float up = view.min.y - reference.min.y + (scale - 1) * size.y * 0.5f;
  transform().localPosition = home_ + Vec3{across, up, 0};
  transform().localScale = {scale, scale, 1};
}

}  // namespace bh::content
