#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;
class UiElement;

/// The cloud that opens over the map on the first visit since the title menu.
class CloudWelcome : public Component {
 public:
  /// The cloud was shown since the title menu was left.
  static bool& isShowed();

  // Content.
  AnimationRef ani;

  void awake() override;
  /// Plays the opening once; the cloud swallows taps until removeRaycast, 1 s later.
  void runCloud();
  void removeRaycast();
  /// The opening is still on screen.
  bool showing() const;

 private:
  SkeletonAnimation* skeleton();
  UiElement* graphic() const;

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
