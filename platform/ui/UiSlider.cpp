#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace bh {

void UiSlider::setValue(float v) { value_ = std::isnan(v) ? 0.0f : clamp01(v); }

Vec2 UiSlider::fillPointAt(float fraction) const {
  Vec2 scale = transform().lossyScale();
  Vec2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  Vec2 local = centre + Vec2{(fraction - 0.5f) * fillSize.x, 0};
  return offset + Vec2{local.x * scale.x, local.y * scale.y};
}

void UiSlider::emit(DrawList& list) const {
  Vec2 screen = engine().screenSize();
  Vec2 scale = transform().lossyScale();
  float s = uiScale(screen);
  auto add = [&](const Sprite& sprite, Vec2 at, Vec2 extent, Vec2 itemPivot, Color c) {
    DrawItem& item = list.add(DrawItem::Kind::Sprite);
    item.screenSpace = true;
    item.texture = sprite.texture;
    item.position = uiPoint(screen, anchor, at);
    item.size = {std::fabs(extent.x * s * scale.x), std::fabs(extent.y * s * scale.y)};
    item.pivot = itemPivot;
    item.color = c;
    item.source = id();
  };
  if (background) add(background, offset, size, pivot, color);
  if (fill && value_ > 0) add(fill, fillPointAt(0), {fillSize.x * value_, fillSize.y}, {0, 0.5f}, fillColor);
}

}  // namespace bh
