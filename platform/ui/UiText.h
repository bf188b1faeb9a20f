#pragma once
#include <optional>
#include <string>

#include "platform/ui/UiElement.h"

namespace bh {

/// Text of the screen-space UI, placed like any UI element: the element's point is the
/// vertical middle of its lines. Lines end at line feeds and, with a width, wherever the
/// next word would not fit; no line is drawn wider than the width.
class UiText : public UiElement, public TextAlignment {
 public:
  std::string text;
  /// Em size, reference pixels.
  float fontSize = 32;
  /// Reference pixels the lines wrap to; 0 wraps only at line feeds.
  float width = 0;
  /// Best fit into the box: the font shrinks from fontSize until the text fits. With a
  /// height, the lines wrapped to width fit in it; without, the text stays on one line
  /// (line feeds aside), set smaller where it is wider than width.
  bool fit = false;
  /// Reference pixels of the box's height for fit; 0 for one line.
  float height = 0;
  Color color;
  Align align = Center;
  bool bold = false;
  /// Its own lettering (a plain TextLook opts a bold text out of the display look).
  std::optional<TextLook> look;

  void emit(DrawList& list) const override;
  /// The em size its lines are set in, reference pixels: fontSize, or smaller to fit its
  /// height (a line wider than width is drawn smaller still).
  float fittedSize() const;

 private:
  float wrapEms(float size) const;
};

}  // namespace bh
