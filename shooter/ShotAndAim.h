#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class SkeletonAnimation;

/// The aiming-and-shooting tutorial overlay: its animation's events play the matching sounds.
class ShotAndAim : public Component {
 public:
  std::string fireEvent = "fire";
  std::string stopBallEvent = "stopBall";
  std::string explodeEvent = "explode";
  /// The overlay's animation; unless content names it, the first one among its children.
  Ref<SkeletonAnimation> skeletonG;

  void awake() override;
  void start() override;
  /// Hides the overlay; called by name at the end of its leaving animation.
  void finishGoneView();

 private:
  void handleEvent(const std::string& name);
};

}  // namespace bh
