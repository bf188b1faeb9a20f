#pragma once
#include <string>

#include "platform/ui/UiElement.h"

namespace bh {

/// Text of the screen-space UI, placed like any UI element: the element's point is the
/// vertical middle of its lines. Lines end at line feeds and, with a width, wherever the
/// next word would not fit.
class UiText : public UiElement, public TextAlignment {
 public:
  std::string text;
  /// Em size, reference pixels.
  float fontSize = 32;
  /// Reference pixels the lines wrap to; 0 wraps only at line feeds.
  float width = 0;
  Color color;
  Align align = Center;
  bool bold = false;

  void emit(DrawList& list) const override;
};

}  // namespace bh
