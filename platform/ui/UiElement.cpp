/*
 * Works out where an element lies on the screen from its anchor, offset, size and pivot and the
 * box of the nearest element above it. The placement recurses up the ancestors until an element
 * has no parent element, which then takes the UI view as its box. Scale, alpha and shade multiply
 * on the way down. Within a drawing pass the result is kept on the element, so a change made after
 * it is placed shows only in a later pass.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh {

namespace {
constexpr float kHeldScale = 0.92f;
constexpr float kHeldShade = 0.78f;

}  // namespace

float uiScale(Vec2 screen) { return referenceScale(screen); }

Rect uiView(Vec2 screen) {
  float width = std::min(screen.x, kUiReference.x * uiScale(screen));
  float left = (screen.x - width) * 0.5f;
  return {{left, 0}, {left + width, screen.y}};
}

Vec2 uiPoint(Vec2 screen, Vec2 anchor, Vec2 offset) {
  Rect view = uiView(screen);
  return view.min + scaled(anchor, view.size()) + offset * uiScale(screen);
}

UiElement* UiElement::parentElement() const {
  for (GameObject* o = transform().parent(); o; o = o->transform.parent())
    if (auto* e = o->getComponent<UiElement>()) return e;
  return nullptr;
}

UiPlacement UiElement::placement() const {
  uint64_t pass = engine().renderer().drawPass();
  if (pass != 0 && pass == placedInPass_) return placed_;
  // One walk up: the scales of the objects between this one and the parent element.
  Vec2 ownScale{1, 1};
  const UiElement* parent = nullptr;
  // Stops at the object whose direct parent carries an element; that parent's own scale is left
  // out because box.scale already contains it.
  for (GameObject* o = gameObject(); o && !parent; o = o->transform.parent()) {
    ownScale = scaled(ownScale, o->transform.localScale.xy());
    if (GameObject* up = o->transform.parent()) parent = up->getComponent<UiElement>();
  }
  UiPlacement box;
  if (parent) {
    box = parent->placement();
  } else {
    Vec2 screen = engine().screenSize();
    float s = uiScale(screen);
    box.rect = uiView(screen);
    box.scale = {s, s};
  }
  UiPlacement p;
  float held = heldLook ? kHeldScale : 1;
  p.scale = scaled(box.scale, ownScale) * held;
  p.point = atTransform ? transform().position().xy()
                        : box.rect.min + scaled(anchor, box.rect.size()) + scaled(offset, box.scale);
  // Absolute values keep the box's min below its max when a scale is negative.
  Vec2 extent{std::fabs(size.x * p.scale.x), std::fabs(size.y * p.scale.y)};
  p.rect.min = p.point - scaled(pivot, extent);
  p.rect.max = p.rect.min + extent;
  p.alpha = box.alpha * alpha;
  p.shade = box.shade * (heldLook ? kHeldShade : 1);
  if (pass != 0) {
    placed_ = p;
    placedInPass_ = pass;
  }
  return p;
}

void UiElement::emit(DrawList& list) const {
  if (!takesTaps) return;
  UiPlacement p = placement();
  DrawItem& item = list.add(DrawItem::Kind::Sprite);
  item.screenSpace = true;
  item.position = p.point;
  item.size = p.rect.size();
  item.pivot = pivot;
  item.rotation = transform().rotation();
  item.color = {1, 1, 1, 0};
  item.source = id();
  item.takesTaps = true;
}

}  // namespace bh
