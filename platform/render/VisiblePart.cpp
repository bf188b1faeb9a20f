/*
 * Treats each axis on its own as a span of whole texels, then joins the two spans; a miss on
 * either axis means nothing is shown.
 */
#include "platform/render/VisiblePart.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bh {

namespace {
struct Span {
  int first, count;
  float from, to;
};

// Along one axis: texels [0, texels) spread over [from, to), seen within [lo, hi).
std::optional<Span> visibleSpan(int texels, float from, float to, float lo, float hi) {
  double seenFrom = std::max<double>(from, lo), seenTo = std::min<double>(to, hi);
  // Edges that merely touch count as unseen, and an empty or reversed box stops here, so perTexel
  // is above zero.
  if (seenTo <= seenFrom || to <= from) return std::nullopt;
  double perTexel = (static_cast<double>(to) - from) / texels;
  // With 100 texels over 0 to 1000, seen within 250 to 500, a texel covers 10: first is 25 - 1 =
  // 24 and last, exclusive, is 50 + 1 = 51, so 27 texels land from 240 to 510.
  int first = std::max(0, static_cast<int>(std::floor((seenFrom - from) / perTexel)) - 1);
  int last = std::min(texels, static_cast<int>(std::ceil((seenTo - from) / perTexel)) + 1);
  return Span{first, last - first, static_cast<float>(from + first * perTexel),
              static_cast<float>(from + last * perTexel)};
}
}  // namespace

std::optional<VisiblePart> visiblePart(int width, int height, const Rect& drawn, const Rect& shown) {
  assert(width > 0 && height > 0);
  std::optional<Span> x = visibleSpan(width, drawn.min.x, drawn.max.x, shown.min.x, shown.max.x);
  std::optional<Span> y = visibleSpan(height, drawn.min.y, drawn.max.y, shown.min.y, shown.max.y);
  if (!x || !y) return std::nullopt;
  return VisiblePart{x->first, y->first, x->count, y->count, {{x->from, y->from}, {x->to, y->to}}};
}

}  // namespace bh
