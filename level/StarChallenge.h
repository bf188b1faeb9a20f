#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// One star icon, lit or unlit: the level's slider markers, the win panel, the map nodes
/// and the confirm dialog all use it.
class StarChallenge : public Component {
 public:
  // Content.
  AnimationRef onSp;
  AnimationRef offSp;
  AnimationRef runningSp;

  bool isOn = false;

  void awake() override;
  /// Lighting an unlit star plays its lighting animation and the star sound; a lit star
  /// only shows itself lit again.
  void setOn(bool b);

 private:
  void findSkeleton();

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
