/*
 * Finds the UI drawing under the pointer and carries one press from start to end, driving a
 * button, a scroll view or both. A frame with a new press goes through press() and then straight
 * on to follow() or finish(), so a press and release within one frame still clicks. Hits are
 * tested against the last drawn list, not the live elements. The button and scroll view are chosen
 * at the press and checked for null at each later use.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiScrollView.h"

namespace bh {

namespace {

bool covers(const DrawItem& item, Vec2 screen) {
  // Undoes the item's rotation about its pivot, then shifts so that the box runs from 0 to size:
  // unrotated, 100 by 40 with a centred pivot, a point 10 right of the position becomes (60, 20),
  // which is inside.
  Vec2 local = rotate(screen - item.position, -item.rotation) + scaled(item.pivot, item.size);
  return local.x >= 0 && local.y >= 0 && local.x <= item.size.x && local.y <= item.size.y;
}

// The last drawn of the drawings that take presses under the point.
const DrawItem* topmostUnder(const DrawList& list, Vec2 screen) {
  for (auto it = list.items.rbegin(); it != list.items.rend(); ++it)
    if (it->screenSpace && it->takesTaps && it->kind == DrawItem::Kind::Sprite && covers(*it, screen)) return &*it;
  return nullptr;
}

// The first live T on the object or above it.
template <class T>
T* onOrAbove(GameObject* o) {
  // A disabled match does not end the search; it goes on to the parents.
  for (; o; o = o->transform.parent())
    if (T* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace

bool pointerOverUi(const DrawList& list, Vec2 screen) { return topmostUnder(list, screen) != nullptr; }

bool UiInput::handle(const Input& input, float dtSeconds) {
  Vec2 at = input.pointer();
  bool took = input.pressedThisFrame() && press(at);
  if (!pressing_) return took;
  if (input.held()) follow(at, dtSeconds);
  else finish(at, input.releasedThisFrame());
  return took;
}

bool UiInput::press(Vec2 at) {
  // A press the last one never saw end (the pointer was taken away) starts afresh.
  if (pressing_) finish(lastAt_, false);
  const DrawList& list = renderer_.lastDrawList();
  const DrawItem* item = topmostUnder(list, at);
  if (!item) return false;
  Drawable* drawing = renderer_.drawableOf(item->source);
  GameObject* o = drawing ? drawing->gameObject() : nullptr;
  pressing_ = true;
  dragging_ = false;
  pressAt_ = lastAt_ = at;
  held_ = onOrAbove<UiButton>(o);
  scroll_ = onOrAbove<UiScrollView>(o);
  if (UiButton* b = held_.get()) {
    auto* element = b->gameObject()->getComponent<UiElement>();
    buttonBox_ = element ? element->placement().rect : Rect{at, at};
    b->setHeld(true);
  }
  return true;
}

void UiInput::follow(Vec2 at, float dtSeconds) {
  UiScrollView* scroll = scroll_.get();
  float threshold = scroll ? scroll->dragThreshold * uiScale(renderer_.lastDrawList().screenSize) : 0;
  if (scroll && !dragging_ && distance(at, pressAt_) > threshold) {
    dragging_ = true;
    scroll->beginDrag();
    // Letting go of the button here keeps finish() from clicking it after a drag.
    if (UiButton* b = held_.get()) b->setHeld(false);
    held_ = {};
  }
  if (dragging_ && scroll) scroll->dragTo(at - lastAt_, dtSeconds);
  lastAt_ = at;
  // Held down only while the pointer is still over it.
  if (UiButton* b = held_.get()) b->setHeld(buttonBox_.contains(at));
}

void UiInput::finish(Vec2 at, bool released) {
  if (UiScrollView* scroll = scroll_.get(); scroll && dragging_) scroll->endDrag();
  if (UiButton* b = held_.get()) {
    // The held look ends before the click, so onClick's listeners find the button at rest.
    b->setHeld(false);
    if (released && buttonBox_.contains(at)) b->click();
  }
  held_ = {};
  scroll_ = {};
  pressing_ = dragging_ = false;
}

}  // namespace bh
