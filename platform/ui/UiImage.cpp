#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace bh {

float uiScale(Vec2 screen) { return std::min(screen.x / kUiReference.x, screen.y / kUiReference.y); }

Vec2 uiPoint(Vec2 screen, Vec2 anchor, Vec2 offset) {
  return Vec2{anchor.x * screen.x, anchor.y * screen.y} + offset * uiScale(screen);
}

void UiImage::emit(DrawList& list) const {
  if (!sprite && pose.texture < 0) return;
  Vec2 screen = engine().screenSize();
  WorldPose w = transform().worldPose();
  Vec2 scale = w.scale;
  float s = uiScale(screen);
  DrawItem& item = list.add(DrawItem::Kind::Sprite);
  item.screenSpace = true;
  item.texture = sprite.texture;
  item.position = uiPoint(screen, anchor, offset);
  item.size = {std::fabs(size.x * s * scale.x), std::fabs(size.y * s * scale.y)};
  item.pivot = pivot;
  item.rotation = w.rotation;
  item.color = color;
  item.source = id();
  item.takesTaps = takesTaps;
  applyPose(item, pose);
}

}  // namespace bh
