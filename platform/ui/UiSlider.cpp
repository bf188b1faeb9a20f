/*
 * Draws a background and, above value 0, a fill bar, both through the element's placement.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace bh {

void UiSlider::setValue(float v) { value_ = std::isnan(v) ? 0.0f : clamp01(v); }

Vec2 UiSlider::fromPivot(float fraction) const {
  // The slider's centre as seen from its pivot; with a centred pivot and the default fill width of
  // 280, fraction 0 gives x = -140 and fraction 1 gives 140.
  Vec2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  return centre + Vec2{(fraction - 0.5f) * fillSize.x, 0};
}

Vec2 UiSlider::fillPointAt(float fraction) const {
  return offset + scaled(fromPivot(fraction), transform().lossyScale());
}

void UiSlider::emit(DrawList& list) const {
  UiPlacement p = placement();
  auto add = [&](const Sprite& sprite, Vec2 at, Vec2 extent, Vec2 itemPivot, Color c) {
    DrawItem& item = list.add(DrawItem::Kind::Sprite);
    item.screenSpace = true;
    item.texture = sprite.texture;
    item.position = at;
    Vec2 drawn = scaled(extent, p.scale);
    item.size = {std::fabs(drawn.x), std::fabs(drawn.y)};
    item.pivot = itemPivot;
    item.color = p.tinted(c);
    item.source = id();
  };
  if (background) add(background, p.point, size, pivot, color);
  // The fill is held by the middle of its left edge, so it grows to the right only: value 0.25 of
  // 280 is 70 wide.
  if (fill && value_ > 0)
    add(fill, p.point + scaled(fromPivot(0), p.scale), {fillSize.x * value_, fillSize.y},
        {0, 0.5f}, fillColor);
}

}  // namespace bh
