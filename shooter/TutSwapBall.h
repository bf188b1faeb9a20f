#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class SkeletonAnimation;

/// The swap tip: each tap of its animated hand really swaps the gun's two balls.
class TutSwapBall : public Component {
 public:
  std::string tapEvent = "tap";
  /// The tip's animation; unless content names it, the first one among its children.
  Ref<SkeletonAnimation> skeletonG;

  void awake() override;
  void start() override;

 private:
  void handleEvent(const std::string& name);
};

}  // namespace bh
