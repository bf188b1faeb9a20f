#pragma once
// Scenery that reaches the window's edges at any shape.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh::content {

/// Grows a world picture (a background) to cover the camera's whole view: at the
/// reference shape it stays as built; a taller or wider view scales it up, its bottom
/// edge on the view's bottom edge and centred across, where the ground of the scenery is.
class ViewCover : public Component {
 public:
  /// The picture's world size at scale 1.
  Vec2 size{1, 1};

  void awake() override;
  void lateUpdate() override;

 private:
  Vec3 home_;
};

}  // namespace bh::content
