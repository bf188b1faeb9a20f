#pragma once
#include "board/Ball.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class GameObject;
class SkeletonAnimation;

/// The win panel's chest: tapped, it opens on one special ball drawn at random, and
/// its tick button shows a moment later.
class Chest : public Component {
 public:
  SPECIALBALL_TYPE typeReward = SPECIAL_NONE;

  // Content.
  AnimationRef normal;
  AnimationRef fire;
  AnimationRef bomb;
  AnimationRef lightning;
  /// The tick that takes the reward; hidden until the reward shows.
  Ref<GameObject> btTap;

  void start() override;
  void openChest();

 private:
  Sequence showTickBt();

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
