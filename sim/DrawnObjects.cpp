#include "sim/DrawnObjects.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/FrameSpace.h"
#include "platform/render/Renderer.h"

namespace bh::sim {

namespace {

bool isOrUnder(const GameObject* o, const GameObject* top) {
  for (; o; o = o->transform.parent())
    if (o == top) return true;
  return false;
}

bool drawnBy(const Renderer& r, const DrawItem& item, const GameObject& o) {
  Drawable* d = r.drawableOf(item.source);
  return d && isOrUnder(d->gameObject(), &o);
}

// Where an object lies in the last frame: after its last drawing (its children's count),
// and one that drew nothing after all that drew.
size_t drawnDepth(const Renderer& r, const GameObject& o) {
  const DrawList& list = r.lastDrawList();
  for (size_t i = list.items.size(); i-- > 0;)
    if (drawnBy(r, list.items[i], o)) return i;
  return list.items.size();
}

}  // namespace

GameObject* topmostNamed(Engine& e, const std::string& name) {
  GameObject* best = nullptr;
  size_t bestDepth = 0;
  for (const auto& o : e.objects()) {
    if (o->name != name || o->destroying() || !o->activeInHierarchy()) continue;
    size_t depth = drawnDepth(e.renderer(), *o);
    if (!best || depth >= bestDepth) {
      best = o.get();
      bestDepth = depth;
    }
  }
  return best;
}

std::optional<Rect> drawnBox(Engine& e, const GameObject& o, Vec2 outputSize) {
  const Renderer& r = e.renderer();
  const DrawList& list = r.lastDrawList();
  FrameSpace space(list, outputSize);
  std::optional<Rect> box;
  for (const DrawItem& item : list.items) {
    // Only sprites have a true extent: a text's box is a guess at its font's width.
    if (item.kind != DrawItem::Kind::Sprite || !drawnBy(r, item, o)) continue;
    Rect b = space.bounds(list, item);
    box = box ? Rect{{std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y)},
                     {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y)}}
              : b;
  }
  return box;
}

}  // namespace bh::sim
