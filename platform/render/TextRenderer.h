#pragma once
#include <optional>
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

/// The look light bold text gets unless it names its own: the display font with a dark
/// outline and a soft shadow below. Dark bold text gets the display font alone.
inline constexpr TextLook kDisplayLook{TextFont::Display, 0.08f, {0.13f, 0.07f, 0.26f, 1}, {0, -0.07f},
                                       {0.05f, 0.02f, 0.12f, 0.45f}};
/// A text's own look when it has one; otherwise the display look for bold text (its
/// outline and shadow only round light letters) and the plain text font for the rest.
TextLook textLook(bool bold, Color color, const std::optional<TextLook>& own);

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
  /// Its own lettering (a plain TextLook opts a bold text out of the display look).
  std::optional<TextLook> look;
  /// World units the line may span at scale 1; a wider one is drawn smaller (0: any).
  float maxWidth = 0;

  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;
};

}  // namespace bh
