/*
 * Emits text placed in screen space, its font size multiplied by the screen's UI scale and the
 * object's vertical scale; empty text adds no draw item.
 */
#include "platform/UiText.h"

#include "platform/Engine.h"
#include "platform/UiImage.h"

namespace bh {

void UiText::emit(DrawList& list) const {
  if (text.empty()) return;
  Vec2 screen = engine().screenSize();
  DrawItem& item = list.add(DrawItem::Kind::Text);
  item.screenSpace = true;
  item.position = uiPoint(screen, anchor, offset);
  item.extent = fontSize * uiScale(screen) * transform().lossyScale().y;
  item.rotation = transform().rotation();
  item.color = color;
  item.align = align;
  item.bold = bold;
  item.source = id();
  list.setText(item, text);
}

}  // namespace bh
