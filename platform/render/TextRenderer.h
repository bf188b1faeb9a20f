#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace bh {

/// Cap height of the game's font as a fraction of its em size.
inline constexpr float kFontCapHeight = 0.73f;
/// Average advance of a character, fraction of the em size (for bounds and wrapping only).
inline constexpr float kFontAdvance = 0.62f;
/// Distance from one line of text to the next, fraction of the em size.
inline constexpr float kFontLineSpacing = 1.2f;

/// The estimated width of one line of text, in ems.
float estimatedEms(std::string_view text);
/// Cuts text into lines at its line feeds and, where a line is estimated wider than maxEms,
/// between words; a word wider than a line is cut where the line is full. A line that fits
/// is kept as written; maxEms 0 cuts at line feeds only.
std::vector<std::string> wrapLines(std::string_view text, float maxEms);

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
