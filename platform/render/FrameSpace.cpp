#include "platform/render/FrameSpace.h"

#include <algorithm>

namespace bh {

namespace {
// Wider than any glyph of the game's fonts, in ems per byte of UTF-8.
constexpr float kMaxEmsPerByte = 1.2f;
// From the text's anchor (the middle of its capitals) to the line box's edges, with room
// for outlines and shadows, in ems.
constexpr float kTextHalfHeightEms = 1.0f;
constexpr float kTextSideEms = 0.3f;
// Linear filtering reaches a pixel past a drawing's edge.
constexpr float kFilterPx = 2;

void grow(Rect& r, Vec2 p) {
  r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
  r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
}
}  // namespace

FrameSpace::FrameSpace(const DrawList& list, Vec2 outputSize)
    : box(fitLetterbox(outputSize, list.screenSize)),
      view(list.view.bounds),
      hasView(list.view.valid && list.view.bounds.size().x > 0 && list.view.bounds.size().y > 0),
      screen(list.screenSize) {}

Vec2 FrameSpace::toWindow(const DrawItem& item, Vec2 p) const {
  if (item.screenSpace || !hasView) return box.logicalToWindow(p);
  Vec2 logical{(p.x - view.min.x) / view.size().x * screen.x, (p.y - view.min.y) / view.size().y * screen.y};
  return box.logicalToWindow(logical);
}

float FrameSpace::unit(const DrawItem& item) const {
  if (item.screenSpace || !hasView) return box.scale;
  return screen.y / view.size().y * box.scale;
}

Rect FrameSpace::bounds(const DrawList& list, const DrawItem& item) const {
  // The item's own box, in its units about its position, before rotation.
  Rect local;
  if (item.kind == DrawItem::Kind::Sprite) {
    local = {{-item.pivot.x * item.size.x, -item.pivot.y * item.size.y},
             {(1 - item.pivot.x) * item.size.x, (1 - item.pivot.y) * item.size.y}};
  } else if (item.kind == DrawItem::Kind::Text) {
    float w = static_cast<float>(list.text(item).size()) * kMaxEmsPerByte * item.extent;
    float left = item.align == TextAlignment::Left ? 0 : item.align == TextAlignment::Right ? -w : -w * 0.5f;
    float side = kTextSideEms * item.extent, half = kTextHalfHeightEms * item.extent;
    local = {{left - side, -half}, {left + w + side, half}};
  }
  std::span<const Vec2> points = list.points(item);
  Vec2 start = toWindow(item, item.kind == DrawItem::Kind::Line && !points.empty() ? points[0] : item.position);
  Rect out{start, start};
  if (item.kind == DrawItem::Kind::Line) {
    for (Vec2 p : points) grow(out, toWindow(item, p));
    float half = item.extent * unit(item) * 0.5f;
    out = {out.min - Vec2{half, half}, out.max + Vec2{half, half}};
  } else {
    for (Vec2 corner : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}})
      grow(out, toWindow(item, item.position + rotate(corner, item.rotation)));
  }
  return {out.min - Vec2{kFilterPx, kFilterPx}, out.max + Vec2{kFilterPx, kFilterPx}};
}

}  // namespace bh
