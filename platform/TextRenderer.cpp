/*
 * Turns world-space text into a draw item and estimates its bounds from average letter widths;
 * empty text has neither.
 */
#include "platform/TextRenderer.h"

#include "platform/Transform.h"

namespace bh {

std::optional<Rect> TextRenderer::worldBounds() const {
  if (text.empty()) return std::nullopt;
  WorldPose w = transform().worldPose();
  // With size 0.5 at scale 1, em is 0.5 / 0.73 = 0.685, so four characters are about 1.70 wide and
  // the box 0.82 high. size() counts bytes, so multi-byte characters widen the estimate, and
  // rotation is ignored.
  float em = size / kFontCapHeight * w.scale.y;
  float width = em * kFontAdvance * static_cast<float>(text.size());
  Vec2 p = w.position.xy();
  float left = align == Left ? p.x : align == Right ? p.x - width : p.x - width * 0.5f;
  return Rect{{left, p.y - em * 0.6f}, {left + width, p.y + em * 0.6f}};
}

void TextRenderer::emit(DrawList& list) const {
  if (text.empty()) return;
  DrawItem& item = list.add(DrawItem::Kind::Text);
  WorldPose w = transform().worldPose();
  item.position = w.position.xy();
  item.rotation = w.rotation;
  item.extent = size / kFontCapHeight * w.scale.y;
  item.color = color;
  item.align = align;
  item.bold = bold;
  item.source = id();
  list.setText(item, text);
}

}  // namespace bh
