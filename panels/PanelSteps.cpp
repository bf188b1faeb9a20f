/*
 * Moves that scale each step by the frame's time and clamp the last one to end exactly on target:
 * at rate 4 with 0.1 s frames, alpha goes 0.4, 0.8, 1.
 */
#include "panels/PanelSteps.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace bh {

Sequence PanelSteps::fadeInBackdrop(Ref<UiImage> backdrop, float rate) const {
  if (!backdrop) co_return;
  float a = backdrop->color.a;
  // The ref is tested again after each wait, since the image may be gone by then.
  while (a < 1 && backdrop) {
    a = std::min(a + rate * engine().time().deltaTime, 1.0f);
    backdrop->color.a = a;
    co_await endOfFrame();
  }
}

Sequence PanelSteps::dropPicture(Ref<UiElement> picture, float stopY, float speed) const {
  if (!picture) co_return;
  float y = picture->anchoredPosition().y;
  while (y > stopY && picture) {
    y = std::max(y - speed * engine().time().deltaTime, stopY);
    picture->setAnchoredPosition({0, y});
    co_await endOfFrame();
  }
}

}  // namespace bh
