/*
 * Moves a content element by its anchored position, first with the pointer and then in a decaying
 * glide. A drag runs beginDrag(), dragTo() as the pointer is followed, then endDrag(); dragTo()
 * also keeps a smoothed speed, which update() takes over once the drag has ended.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiElement.h"

namespace bh {

namespace {
// How quickly the glide speed follows the drag's speed (per second), and the speed
// (reference pixels a second) below which a glide stops.
constexpr float kVelocityFollow = 10;
constexpr float kRestSpeed = 1;
}  // namespace

Vec2 UiScrollView::along(Vec2 delta) const { return {horizontal ? delta.x : 0, vertical ? delta.y : 0}; }

void UiScrollView::move(Vec2 delta) {
  UiElement* c = content.get();
  if (!c) return;
  c->setAnchoredPosition(c->anchoredPosition() + delta);
  onValueChanged.emit(c->anchoredPosition());
}

Vec2 UiScrollView::toContentUnits(Vec2 screenDelta) const {
  const UiElement* c = content.get();
  const UiElement* box = c ? c->parentElement() : nullptr;
  // The content's offset is in its parent box's scale, so screen pixels are divided by it: at
  // scale 2, a move of 10 pixels is 5 units.
  Vec2 scale = box ? box->placement().scale : Vec2{1, 1} * uiScale(engine().screenSize());
  return {scale.x != 0 ? screenDelta.x / scale.x : 0, scale.y != 0 ? screenDelta.y / scale.y : 0};
}

void UiScrollView::dragBy(Vec2 delta) {
  if (!isActiveAndEnabled()) return;
  velocity_ = {};
  move(along(delta));
}

void UiScrollView::beginDrag() {
  dragging_ = true;
  velocity_ = {};
}

void UiScrollView::dragTo(Vec2 deltaSinceLastMove, float dtSeconds) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  Vec2 delta = along(toContentUnits(deltaSinceLastMove));
  if (delta.x != 0 || delta.y != 0) move(delta);
  // Closes part of the gap to this frame's speed: a fifth at 0.02 seconds, all of it from 0.1
  // seconds on. A pointer resting before the release feeds in zeros and so weakens the glide.
  if (dtSeconds > 0) velocity_ += (delta / dtSeconds - velocity_) * std::min(1.0f, dtSeconds * kVelocityFollow);
}

void UiScrollView::endDrag() { dragging_ = false; }

void UiScrollView::update() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  float dt = engine().time().deltaTime;
  velocity_ *= std::pow(decelerationRate, dt);
  if (velocity_.length() < kRestSpeed) {
    velocity_ = {};
    return;
  }
  move(velocity_ * dt);
}

void UiScrollView::onDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace bh
