/*
 * Breaks text into lines, picks its look and turns a text component into a draw item with a world
 * box. Widths are estimates: a character count times one fixed advance, so no font is needed here.
 * Wrapping splits at line feeds first, then wraps each paragraph by words.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Transform.h"

namespace bh {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character, so a
// two-byte letter counts once.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

size_t characters(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), startsCharacter));
}

// Bytes of the first n characters of s.
size_t prefixBytes(std::string_view s, size_t n) {
  size_t at = 0;
  // Stops at the first byte of character n + 1, so a cut never splits a character; with n or fewer
  // characters the whole string is taken.
  for (size_t seen = 0; at < s.size(); ++at)
    if (startsCharacter(s[at]) && seen++ == n) break;
  return at;
}

// One paragraph (no line feeds) into lines of at most maxChars characters.
void wrapParagraph(std::string_view paragraph, size_t maxChars, std::vector<std::string>* lines) {
  // A paragraph that fits keeps its spacing, and an empty one still yields an empty line. Past
  // this point runs of spaces collapse to one.
  if (characters(paragraph) <= maxChars) {
    lines->emplace_back(paragraph);
    return;
  }
  std::string line;
  auto flush = [&] {
    if (!line.empty()) lines->push_back(std::exchange(line, {}));
  };
  size_t start = 0;
  while (start < paragraph.size()) {
    size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && characters(line) + 1 + characters(word) > maxChars) flush();
    // A word wider than a line is cut into full lines and its rest starts the next: with maxChars
    // 4, "abcdefghij" gives "abcd", "efgh" and then "ij".
    while (characters(word) > maxChars) {
      flush();
      size_t cut = prefixBytes(word, maxChars);
      lines->emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  flush();
}

}  // namespace

TextLook textLook(bool bold, Color color, const std::optional<TextLook>& own) {
  // Below this luminance a dark outline would only thicken the letters.
  constexpr float kLightText = 0.45f;
  if (own) return *own;
  if (!bold) return {};
  // Pure green (0.587) counts as light, pure red (0.299) does not.
  if (0.299f * color.r + 0.587f * color.g + 0.114f * color.b >= kLightText) return kDisplayLook;
  return {.font = TextFont::Display};
}

float estimatedEms(std::string_view text) { return kFontAdvance * static_cast<float>(characters(text)); }

std::vector<std::string> wrapLines(std::string_view text, float maxEms) {
  // Far more characters than any line holds: no width, so lines end at line feeds only.
  constexpr float kNoWidth = 1e9f;
  float fit = maxEms > 0 ? std::min(maxEms / kFontAdvance, kNoWidth) : kNoWidth;
  // At least one character per line; with zero, the cutting loop in wrapParagraph would never
  // shorten the word.
  size_t maxChars = std::max<size_t>(1, static_cast<size_t>(fit));
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = std::min(text.find('\n', start), text.size());
    wrapParagraph(text.substr(start, end - start), maxChars, &lines);
    // Tested after wrapping, so text ending in a line feed gives a last empty line, and empty text
    // gives one empty line.
    if (end == text.size()) return lines;
    start = end + 1;
  }
}

std::optional<Rect> TextRenderer::worldBounds() const {
  if (text.empty()) return std::nullopt;
  WorldPose w = transform().worldPose();
  float em = size / kFontCapHeight * w.scale.y;
  float width = em * estimatedEms(text);
  if (maxWidth > 0) width = std::min(width, maxWidth * w.scale.y);
  Vec2 p = w.position.xy();
  float left = align == Left ? p.x : align == Right ? p.x - width : p.x - width * 0.5f;
  return Rect{{left, p.y - em * 0.6f}, {left + width, p.y + em * 0.6f}};
}

void TextRenderer::emit(DrawList& list) const {
  if (text.empty()) return;
  DrawItem& item = list.add(DrawItem::Kind::Text);
  WorldPose w = transform().worldPose();
  item.position = w.position.xy();
  item.rotation = w.rotation;
  item.extent = size / kFontCapHeight * w.scale.y;
  item.color = color;
  item.align = align;
  item.bold = bold;
  item.look = textLook(bold, color, look);
  // Scaled by y, as the em is, so the ratio of maximum width to letter size does not change with
  // the object's scale.
  item.maxWidth = maxWidth * w.scale.y;
  item.source = id();
  list.setText(item, text);
}

}  // namespace bh
