/*
 * Floats a message upward while it fades, holds it for a moment, then destroys the whole object;
 * setText and setColor take effect only once awake has found the text component.
 */
#include "panels/Toast.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace bh {

void Toast::awake() { text_ = gameObject()->getComponent<UiText>(); }

void Toast::start() { startSequence(show()); }

void Toast::setText(const std::string& text) {
  if (text_) text_->text = text;
}

void Toast::setColor(Color color) {
  if (text_) text_->color = color;
}

Sequence Toast::show() {
  if (!text_) co_return;
  Vec2 from = text_->anchoredPosition();
  float y = from.y, a = 1;
  Color color = text_->color;
  while (y < from.y + 200) {
    float dt = engine().time().deltaTime;
    y += 400 * dt;
    // Alpha falls by 1 a second and the climb takes 200 / 400 = 0.5 s, so it ends near 0.5; the
    // clamp covers a very long frame.
    a = std::max(a - dt, 0.0f);
    text_->color = {color.r, color.g, color.b, a};
    text_->setAnchoredPosition({from.x, y});
    co_await endOfFrame();
  }
  co_await waitSeconds(0.2f);
  engine().destroy(gameObject());
}

}  // namespace bh
