#pragma once
#include "audio/ComplimentType.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace bh {

class SkeletonAnimation;

/// The pop-up word after a big clear or drop: grows in, holds 1 s, shrinks away and hides.
class Compliment : public Component {
 public:
  // Content.
  AnimationRef great;
  AnimationRef nice;
  AnimationRef perfect;

  /// A compliment is on screen; the level controller shows no other meanwhile.
  bool isRunning = false;
  COMPLIMENT_TYPE currentType = COMPLIMENT_GREAT;

  void awake() override;
  /// Shows the word and voice of a type and starts the show.
  void changeType(COMPLIMENT_TYPE type);

 private:
  Sequence show();
  AnimationRef animationOf(COMPLIMENT_TYPE type) const;
  void setScale(float s);

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
