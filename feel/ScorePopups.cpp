/*
 * Shows score gains as text that rises and fades. Each popup stores only its start and age; place
 * and strength are worked out from these when needed. New popups join at the back with age 0 and
 * all age by the same step, so the list stays oldest first, which the cap relies on when it drops
 * the front.
 */
#include "feel/ScorePopups.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/TextRenderer.h"

namespace bh::content {

namespace {
// The shadow sits down and right of the digits by this share of the text's height.
constexpr float kShadowShift = 0.09f;
// A popup holds its full strength for this share of its life, then fades.
constexpr float kSolidShare = 0.55f;
}  // namespace

void ScorePopups::show(int32_t points, Vec2 at, const Object* source) {
  if (maxPopups == 0) return;
  // A null source matches nothing, so popups without one never merge.
  auto same = std::find_if(popups_.begin(), popups_.end(),
                           [source](const Popup& p) { return source && p.source.get() == source; });
  // With 50 showing, 30 more from the same source gives a fresh "+80" at the back.
  if (same != popups_.end()) {
    points += same->points;
    popups_.erase(same);
  } else if (popups_.size() >= maxPopups) {
    popups_.erase(popups_.begin());
  }
  std::string text = "+";
  text += std::to_string(points);
  popups_.push_back({at, 0, points, Ref<const Object>(source), std::move(text)});
}

Vec2 ScorePopups::positionOf(int i) const {
  const Popup& p = popups_[static_cast<size_t>(i)];
  // Halfway through its life t is 0.5 and eased is 0.75, so a rise of 1.2 has covered 0.9.
  float t = clamp01(p.age / lifetime);
  // Quick at first, settling as it fades.
  float eased = 1 - (1 - t) * (1 - t);
  return p.from + Vec2{0, rise * eased};
}

float ScorePopups::em() const { return textSize / kFontCapHeight; }

float ScorePopups::alphaOf(const Popup& p) const {
  float t = clamp01(p.age / lifetime);
  // Full until t is 0.55; at 0.775 it is 0.225 / 0.45, or half.
  return t < kSolidShare ? 1 : clamp01((1 - t) / (1 - kSolidShare));
}

void ScorePopups::update() {
  if (popups_.empty()) return;
  float dt = engine().time().deltaTime;
  for (Popup& p : popups_) p.age += dt;
  std::erase_if(popups_, [this](const Popup& p) { return p.age >= lifetime; });
}

std::optional<Rect> ScorePopups::worldBounds() const {
  if (popups_.empty()) return std::nullopt;
  // Starts inside out, so the first popup sets both corners.
  Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (int i = 0; i < livePopups(); ++i) {
    Vec2 at = positionOf(i);
    float half = em() * estimatedEms(textOf(i)) * 0.5f;
    r.min = {std::min(r.min.x, at.x - half), std::min(r.min.y, at.y - em())};
    r.max = {std::max(r.max.x, at.x + half), std::max(r.max.y, at.y + em())};
  }
  return r;
}

void ScorePopups::emit(DrawList& list) const {
  for (int i = 0; i < livePopups(); ++i) {
    const Popup& p = popups_[static_cast<size_t>(i)];
    float alpha = alphaOf(p);
    Vec2 at = positionOf(i);
    Vec2 shift{textSize * kShadowShift, -textSize * kShadowShift};
    // The shadow is added ahead of the digits that belong on top of it.
    for (auto [where, c] : {std::pair{at + shift, shadow}, std::pair{at, colour}}) {
      DrawItem& item = list.add(DrawItem::Kind::Text);
      item.position = where;
      item.extent = em();
      item.color = {c.r, c.g, c.b, c.a * alpha};
      item.bold = true;
      item.source = id();
      list.setText(item, p.text);
    }
  }
}

}  // namespace bh::content
