#pragma once
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// One spark of a shot ball's trail: a short-lived looping animation, smaller and
/// shorter-lived the farther it starts from the ball's path.
class TailOb : public Component {
 public:
  // Content.
  std::vector<AnimationRef> aniRefList;
  SkeletonAnimation* skeletonAnimation = nullptr;
  /// Distance from the ball's centre at which the piece was made (set by the ball).
  float leng = 0;
  float startScale = 0;

  void awake() override;
  void start() override;
};

}  // namespace bh
