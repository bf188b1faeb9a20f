#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace bh {

/// Screen-space text over the world, anchored to the view (see UiImage); the anchor
/// point is the vertical middle of its lines. Lines end at line feeds and, with a width,
/// wherever the next word would not fit.
class UiText : public Drawable, public TextAlignment {
 public:
  std::string text;
  /// 0..1 of the view, (0, 0) bottom-left.
  Vec2 anchor{0.5f, 0.5f};
  /// Reference pixels from the anchor, y up.
  Vec2 offset;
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
