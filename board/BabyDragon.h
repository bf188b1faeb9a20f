#pragma once
#include <cstdint>

#include "board/BallKind.h"
#include "platform/Animation.h"
#include "platform/Component.h"

namespace bh {

class SkeletonAnimation;

/// A dragon held in a ball of the board (a baby, or the dad dragon of a round level);
/// once freed it breaks out and turns into a flying copy that counts the rescue.
class BabyDragon : public Component {
 public:
  // Content.
  /// 6 for the dad dragon, anything else for a baby dragon.
  int32_t type = KIND_BABY_DRAGON;
  AnimationRef breakBall;
  SkeletonAnimation* skeletonAnimation = nullptr;

  void awake() override;
  /// Breaks the dragon out of its ball; its flying copy replaces it 0.8 s later. A dragon
  /// is freed once, however many rules reach it.
  void freeDragon();

 private:
  void destroyAndCreateDragonUI();

  bool freed_ = false;
};

}  // namespace bh
