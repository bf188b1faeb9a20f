/*
 * Emits one screen-space sprite at the element's placement, applying the pose last so that it
 * works on the filled-in item.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Transform.h"

namespace bh {

void UiImage::emit(DrawList& list) const {
  // A pose with a texture of its own is enough to draw.
  if (!sprite && pose.texture < 0) return;
  UiPlacement p = placement();
  DrawItem& item = list.add(DrawItem::Kind::Sprite);
  item.screenSpace = true;
  item.texture = sprite.texture;
  item.position = p.point;
  item.size = p.rect.size();
  item.pivot = pivot;
  item.rotation = transform().rotation();
  item.color = p.tinted(color);
  item.source = id();
  item.takesTaps = takesTaps;
  applyPose(item, pose);
}

}  // namespace bh
