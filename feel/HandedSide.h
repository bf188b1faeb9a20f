#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh::content {

/// Puts its object on the other side for a left-handed player, mirrored about a vertical
/// line of its parent (world x without one); a UI element mirrors its anchor and offset
/// instead. A sprite may also turn round, so the mascot still faces the gun.
class HandedSide : public Component {
 public:
  /// The parent's x the object is mirrored about.
  float axis = 0;
  /// Turns the object's sprite round as well.
  bool turnSprite = false;

  void awake() override;

 private:
  void show(bool leftHanded);

  Vec3 home_;
  Vec2 homeAnchor_, homeOffset_;
};

/// Lets o change sides with the left-handed option about axis (see HandedSide).
HandedSide* changeSidesWithHand(GameObject* o, float axis, bool turnSprite = false);

}  // namespace bh::content
