#include "platform/ui/UiText.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/TextRenderer.h"

namespace bh {

void UiText::emit(DrawList& list) const {
  if (text.empty()) return;
  UiPlacement p = placement();
  float em = fontSize * p.scale.y;
  float rotation = transform().rotation();
  std::vector<std::string> lines = wrapLines(text, width / fontSize);
  // Line 0 on top, the block centred on the anchor.
  float middle = static_cast<float>(lines.size() - 1) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    Vec2 fromMiddle{0, (middle - static_cast<float>(i)) * em * kFontLineSpacing};
    DrawItem& item = list.add(DrawItem::Kind::Text);
    item.screenSpace = true;
    item.position = p.point + rotate(fromMiddle, rotation);
    item.extent = em;
    item.rotation = rotation;
    item.color = p.tinted(color);
    item.align = align;
    item.bold = bold;
    item.source = id();
    list.setText(item, lines[i]);
  }
}

}  // namespace bh
