#include "panels/PanelSteps.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace bh {

namespace {
float frameTime() { return Engine::current().time().deltaTime; }
}  // namespace

Sequence fadeInBackdrop(Ref<UiImage> backdrop, float rate) {
  if (!backdrop) co_return;
  float a = backdrop->color.a;
  while (a < 1 && backdrop) {
    a = std::min(a + rate * frameTime(), 1.0f);
    backdrop->color.a = a;
    co_await endOfFrame();
  }
}

Sequence dropPicture(Ref<UiElement> picture, float stopY, float speed) {
  if (!picture) co_return;
  float y = picture->anchoredPosition().y;
  while (y > stopY && picture) {
    y = std::max(y - speed * frameTime(), stopY);
    picture->setAnchoredPosition({0, y});
    co_await endOfFrame();
  }
}

}  // namespace bh
