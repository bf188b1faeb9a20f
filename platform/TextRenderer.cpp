#include "platform/TextRenderer.h"

#include "platform/Transform.h"

namespace bh {

std::optional<Rect> TextRenderer::worldBounds() const {
  if (text.empty()) return std::nullopt;
  float em = size / kFontCapHeight * transform().lossyScale().y;
  float width = em * kFontAdvance * static_cast<float>(text.size());
  Vec2 p = transform().position().xy();
  float left = align == Left ? p.x : align == Right ? p.x - width : p.x - width * 0.5f;
  return Rect{{left, p.y - em * 0.6f}, {left + width, p.y + em * 0.6f}};
}

void TextRenderer::emit(DrawList& list) const {
  if (text.empty()) return;
  DrawItem& item = list.add(DrawItem::Kind::Text);
  item.position = transform().position().xy();
  item.rotation = transform().rotation();
  item.extent = size / kFontCapHeight * transform().lossyScale().y;
  item.color = color;
  item.align = align;
  item.bold = bold;
  item.source = id();
  list.setText(item, text);
}

}  // namespace bh
