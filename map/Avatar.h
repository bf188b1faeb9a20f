#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// The player's marker on the map, standing over the newest unlocked level.
class Avatar : public Component {
 public:
  // Content.
  AnimationRef running;
  AnimationRef normal;

  void awake() override;
  /// Plays the running clip once.
  void setRun();
  /// Loops the standing clip.
  void stopRun();

 private:
  SkeletonAnimation* skeleton();

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
