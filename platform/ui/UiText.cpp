#include "platform/ui/UiText.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/TextRenderer.h"

namespace bh {

namespace {
// Each try at fitting lines into a height sets the text this much smaller.
constexpr float kFitStep = 0.94f;
// Below this em size, reference pixels, a text is unreadable: fitting stops there.
constexpr float kSmallestFit = 6;
}  // namespace

float UiText::wrapEms(float size) const { return fit && height <= 0 ? 0 : width / size; }

float UiText::fittedSize() const {
  // One line is fitted where the font's real widths are known: the back end draws no
  // line wider than the width.
  if (!fit || width <= 0 || height <= 0) return fontSize;
  float size = fontSize;
  auto fitsHeight = [&] {
    return static_cast<float>(wrapLines(text, wrapEms(size)).size()) * size * kFontLineSpacing <= height;
  };
  while (size > kSmallestFit && !fitsHeight()) size = std::max(kSmallestFit, size * kFitStep);
  return size;
}

void UiText::emit(DrawList& list) const {
  if (text.empty()) return;
  UiPlacement p = placement();
  float size = fittedSize();
  float em = size * p.scale.y;
  float rotation = transform().rotation();
  std::vector<std::string> lines = wrapLines(text, wrapEms(size));
  TextLook lettering = textLook(bold, color, look);
  // Line 0 on top, the block centred on the anchor.
  float middle = static_cast<float>(lines.size() - 1) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    Vec2 fromMiddle{0, (middle - static_cast<float>(i)) * em * kFontLineSpacing};
    DrawItem& item = list.add(DrawItem::Kind::Text);
    item.screenSpace = true;
    item.position = p.point + rotate(fromMiddle, rotation);
    item.extent = em;
    item.maxWidth = width * p.scale.y;
    item.rotation = rotation;
    item.color = p.tinted(color);
    item.align = align;
    item.bold = bold;
    item.look = lettering;
    item.source = id();
    list.setText(item, lines[i]);
  }
}

}  // namespace bh
