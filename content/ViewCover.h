#pragma once
// Scenery that reaches the window's edges at any shape.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace bh::content {

/// Keeps a world picture (a background) over the camera's whole view: at the reference
/// shape it stays as built. A taller or wider view shows the picture painted again to
/// reach that far, where the scene can; past that it scales up. Its bottom edge stays on
/// the view's bottom edge and it stays centred across, where the ground of the scenery is.
class ViewCover : public Component {
 public:
  /// The picture's world size at scale 1, as the scene shows it at the reference shape.
  Vec2 size{1, 1};
  /// The picture the scene shows painted again for a view of the given world size, with
  /// the same bottom edge and middle and its own world size; an empty sprite where it
  /// cannot reach that far. Unset, the picture only scales.
  std::function<Sprite(const Sprite& framed, Vec2 viewSize)> widen;

  void awake() override;
  void lateUpdate() override;

 private:
  // The picture for this view, painted again when the view's shape or the scene's picture changed.
  Vec2 pictureFor(Vec2 viewSize);

  Vec3 home_;
  Sprite framed_, shown_;
  Vec2 shownFor_;
};

}  // namespace bh::content
