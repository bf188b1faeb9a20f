#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class GameObject;
class SkeletonAnimation;
class StarChallenge;
class UiText;

/// One level node on the map: its number, its lock and the stars earned on it.
class Challenger : public Component {
 public:
  // Content.
  Ref<UiText> lvTxt;
  Ref<GameObject> starParentObject;
  std::vector<Ref<StarChallenge>> starList;
  AnimationRef onSp;
  AnimationRef offSp;
  AnimationRef runningSp;

  bool isOn = false;
  int32_t starCount = 0;
  int32_t level = 0;

  void awake() override;
  /// Shows level lv with its stored stars, unlocked up to the newest unlocked level; the
  /// nodes of the newest level and the one before it become the map's.
  void setLevel(int32_t lv);
  /// Unlocked (with the stars earned, but none on the newest node) or locked.
  void setOn(bool b);
  /// The unlocking animation.
  void runningAni();
  /// Opens the dialog for this level, if it is unlocked and the map takes input.
  void tapChallenger();

  /// The node shows its unlocked pose (or is playing its unlocking).
  bool showsUnlocked() const;
  /// Lights the first count stars at once, without their lighting animation or sound,
  /// and shows the others unlit.
  static void showStarsAtOnce(const std::vector<Ref<StarChallenge>>& stars, int32_t count);

 private:
  SkeletonAnimation* skeleton();
  void play(const AnimationRef& pose);

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
