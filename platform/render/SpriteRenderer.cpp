/*
 * Turns a sprite and its object's world pose into one draw item, and computes the world box the
 * sprite covers. Both read the pose afresh from the transform on each call, so nothing is cached.
 * The box keeps the sign of the scale, while the draw item carries positive sizes plus flip flags.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace bh {

Rect rotatedBounds(Vec2 position, Vec2 size, Vec2 pivot, float degrees) {
  Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  Vec2 hi{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
  if (degrees == 0) {
    Vec2 a = position + lo, b = position + hi;
    // A negative scale swaps lo and hi: size -2 with pivot 0.25 gives 0.5 and -1.5, so the corners
    // are sorted again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  Vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 c : corners) {
    Vec2 p = position + rotate(c, degrees);
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  return r;
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
  WorldPose w = transform().worldPose();
  Vec2 size{sprite.size.x * w.scale.x, sprite.size.y * w.scale.y};
  return rotatedBounds(w.position.xy(), size, sprite.pivot, w.rotation);
}

void SpriteRenderer::emit(DrawList& list) const {
  if (!sprite && pose.texture < 0) return;
  WorldPose w = transform().worldPose();
  Vec2 scale = w.scale;
  DrawItem& item = list.add(DrawItem::Kind::Sprite);
  item.texture = sprite.texture;
  item.position = w.position.xy();
  item.size = {std::fabs(sprite.size.x * scale.x), std::fabs(sprite.size.y * scale.y)};
  item.pivot = sprite.pivot;
  item.rotation = w.rotation;
  // A mirrored scale and flipX cancel each other out.
  item.flipX = flipX != (scale.x < 0);
  item.flipY = scale.y < 0;
  // Mirroring moves the pivot within the image, 0.25 becoming 0.75, so the same image point stays
  // at the object's position.
  if (item.flipX) item.pivot.x = 1 - item.pivot.x;
  if (item.flipY) item.pivot.y = 1 - item.pivot.y;
  item.color = color;
  item.source = id();
  applyPose(item, pose);
}

}  // namespace bh
