#include "platform/ui/UiText.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiImage.h"

namespace bh {

void UiText::emit(DrawList& list) const {
  if (text.empty()) return;
  Vec2 screen = engine().screenSize();
  float em = fontSize * uiScale(screen) * transform().lossyScale().y;
  float rotation = transform().rotation();
  std::vector<std::string> lines = wrapLines(text, width / fontSize);
  // Line 0 on top, the block centred on the anchor.
  float middle = static_cast<float>(lines.size() - 1) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    Vec2 fromMiddle{0, (middle - static_cast<float>(i)) * em * kFontLineSpacing};
    DrawItem& item = list.add(DrawItem::Kind::Text);
    item.screenSpace = true;
    item.position = uiPoint(screen, anchor, offset) + rotate(fromMiddle, rotation);
    item.extent = em;
    item.rotation = rotation;
    item.color = color;
    item.align = align;
    item.bold = bold;
    item.source = id();
    list.setText(item, lines[i]);
  }
}

}  // namespace bh
