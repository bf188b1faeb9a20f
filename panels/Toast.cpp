/*
 * Lifts and fades one line of text, then destroys its object. awake() finds the UiText that the
 * other methods write to. show() reads position and colour once and rewrites both while rising, so
 * keepInside() and setColor() must come before it.
 */
#include "panels/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiText.h"

namespace bh {

void Toast::awake() { text_ = gameObject()->getComponent<UiText>(); }

void Toast::start() { startSequence(show()); }

void Toast::onDisable() { engine().destroy(gameObject()); }

void Toast::keepInside(float halfWidth) {
  if (!text_ || halfWidth <= 0) return;
  Vec2 at = text_->anchoredPosition();
  // The cap keeps the clamp's bounds from crossing. With halfWidth 300 and half 100, x stays
  // within -200 to 200; at 200 the width becomes 2 * (300 - 200) = 200.
  float half = std::min(estimatedEms(text_->text) * text_->fontSize * 0.5f, halfWidth);
  at.x = std::clamp(at.x, -halfWidth + half, halfWidth - half);
  text_->setAnchoredPosition(at);
  text_->width = 2 * (halfWidth - std::fabs(at.x));
  text_->fit = true;
}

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
    a = std::max(a - dt, 0.0f);
    text_->color = {color.r, color.g, color.b, a};
    text_->setAnchoredPosition({from.x, y});
    co_await endOfFrame();
  }
  co_await waitSeconds(0.2f);
  engine().destroy(gameObject());
}

}  // namespace bh
