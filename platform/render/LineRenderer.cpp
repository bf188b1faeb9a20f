/*
 * Turns world points into one line item for the draw list, dropping z, and reports the box the
 * stroke covers.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace bh {

std::optional<Rect> LineRenderer::worldBounds() const {
  if (points.empty()) return std::nullopt;
  Rect r{points[0].xy(), points[0].xy()};
  for (const Vec3& p : points) {
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  // The points run along the stroke's middle, so half the width sticks out on either side.
  Vec2 pad{width * 0.5f, width * 0.5f};
  return Rect{r.min - pad, r.max + pad};
}

void LineRenderer::emit(DrawList& list) const {
  if (points.size() < 2) return;
  DrawItem& item = list.add(DrawItem::Kind::Line);
  item.extent = width;
  item.color = color;
  item.source = id();
  for (const Vec3& p : points) list.addPoint(item, p.xy());
}

}  // namespace bh
