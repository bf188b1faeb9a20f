#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace bh {

class SkeletonAnimation;

/// The flying copy of a freed dragon. Made a child of the target icon at the freed
/// dragon's screen point (logical pixels), it pops, flies to the icon, reports the rescue
/// there and destroys itself.
class DragonUIBaby : public Component {
 public:
  /// Animation event on which the wing sound plays.
  std::string swingEvent = "swing";

  void awake() override;
  void start() override;

 private:
  Sequence flyToTarget();

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
