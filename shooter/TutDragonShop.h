#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class SkeletonAnimation;

/// The bag tip: each tap of its animated hand really opens the special-ball bag, and
/// closes it a second later.
class TutDragonShop : public Component {
 public:
  std::string tapEvent = "tap";
  /// The tip's animation; unless content names it, the first one among its children.
  Ref<SkeletonAnimation> skeletonG;

  void awake() override;
  void start() override;
  /// Folds the bag; called by name a second after each tap.
  void Close();

 private:
  void handleEvent(const std::string& name);
};

}  // namespace bh
