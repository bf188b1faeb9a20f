#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

/// Axis-aligned box (world units or pixels, y up).
struct Rect {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Horizontal placement of text about its anchor (base of the text components).
struct TextAlignment {
  enum Align : uint8_t { Left, Center, Right };
};

/// The face a text is set in: the text font for small print, the rounded display font
/// for titles, numbers and buttons.
enum class TextFont : uint8_t { Text, Display };

/// How a text's letters are drawn: their face, an outline round them and a shadow under
/// them (outline and shadow in ems, so they grow with the text; both fade with its alpha).
struct TextLook {
  TextFont font = TextFont::Text;
  /// Outline width; 0 draws none.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
  /// Shadow offset, y up; zero draws none.
  Vec2 shadowOffset{};
  Color shadowColor{0, 0, 0, 0.4f};

  bool operator==(const TextLook&) const = default;
};

/// One record of a frame. World items are in world units; screen items (the UI) in
/// logical screen pixels with the origin bottom-left.
struct DrawItem {
  enum class Kind : uint8_t { Sprite, Text, Line };
  Kind kind = Kind::Sprite;
  bool screenSpace = false;
  bool flipX = false, flipY = false;
  bool bold = false;
  TextAlignment::Align align = TextAlignment::Center;
  int texture = -1;
  /// Where the pivot (sprites) or the text's anchor (vertical middle) lands.
  Vec2 position;
  /// Full extent of a sprite, unrotated.
  Vec2 size;
  /// Point of the sprite at position, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// Degrees counter-clockwise about the pivot.
  float rotation = 0;
  Color color;
  /// Text: em height; line: stroke width (both in the item's units).
  float extent = 0;
  TextLook look;
  /// Text: the widest the line may be drawn, item units; the back end sets a wider line
  /// smaller until it fits (0: any width).
  float maxWidth = 0;
  uint32_t textBegin = 0, textLength = 0;
  uint32_t pointBegin = 0, pointCount = 0;
  /// The renderer component that made it (0 for none); creation order id.
  uint64_t source = 0;
  /// A screen item that takes presses (a button, a panel, an ad): the pointer-over-UI
  /// test sees only these, pictures let presses through to the game.
  bool takesTaps = false;
};

/// The camera a frame was seen through.
struct DrawView {
  bool valid = false;
  Rect bounds;
  Color background{0, 0, 0, 1};
};

/// What one frame draws, in order. Storage is kept between frames so a steady frame
/// allocates nothing.
class DrawList {
 public:
  DrawView view;
  /// Logical screen size, pixels.
  Vec2 screenSize;
  std::vector<DrawItem> items;

  void clear() {
    items.clear();
    text_.clear();
    points_.clear();
    view = {};
  }
  DrawItem& add(DrawItem::Kind kind) {
    DrawItem& item = items.emplace_back();
    item.kind = kind;
    return item;
  }
  void setText(DrawItem& item, std::string_view s) {
    item.textBegin = static_cast<uint32_t>(text_.size());
    item.textLength = static_cast<uint32_t>(s.size());
    text_.append(s);
  }
  std::string_view text(const DrawItem& item) const {
    return std::string_view(text_).substr(item.textBegin, item.textLength);
  }
  void addPoint(DrawItem& item, Vec2 p) {
    if (item.pointCount == 0) item.pointBegin = static_cast<uint32_t>(points_.size());
    points_.push_back(p);
    ++item.pointCount;
  }
  std::span<const Vec2> points(const DrawItem& item) const {
    return std::span<const Vec2>(points_).subspan(item.pointBegin, item.pointCount);
  }
  /// Items of one kind, for tests and the simulator.
  size_t count(DrawItem::Kind kind) const {
    size_t n = 0;
    for (const DrawItem& i : items) n += i.kind == kind;
    return n;
  }

 private:
  std::string text_;
  std::vector<Vec2> points_;
};

}  // namespace bh
