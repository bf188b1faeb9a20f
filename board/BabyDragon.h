#pragma once
#include <cstdint>

#include "board/BallKind.h"
#include "board/BoardEvents.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// A dragon held in a ball of the board (a baby, or the dad dragon of a round level);
/// once freed it breaks out, and 0.8 s later its ball is gone and the board reports that
/// its flying copy takes over.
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
  BoardDragon asReported() const;

  bool freed_ = false;
};

}  // namespace bh
