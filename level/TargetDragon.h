#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// One face of the target icon (baby or dad dragon): rests in a loop, bounces on a catch.
class TargetDragon : public Component {
 public:
  // Content.
  AnimationRef getItem;
  AnimationRef normal;

  void awake() override;
  void start() override;
  /// Plays the catch, back to resting 1.2 s after it began, and counts one rescue.
  void gotItem();

 private:
  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
