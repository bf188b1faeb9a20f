#pragma once
#include <string>

#include "platform/Renderer.h"

namespace bh {

/// Cap height of the game's font as a fraction of its em size.
inline constexpr float kFontCapHeight = 0.73f;
/// Average advance of a character, fraction of the em size (for bounds only).
inline constexpr float kFontAdvance = 0.62f;

/// World-space text at its object's position (the anchor is the text's vertical middle).
class TextRenderer : public RendererComponent, public TextAlignment {
 public:
  std::string text;
  /// Cap height, world units (at scale 1).
  float size = 0.5f;
  Color color;
  Align align = Center;
  bool bold = false;

  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;
};

}  // namespace bh
