#pragma once
#include "panels/PanelSteps.h"
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class Chest;
class GameObject;
class StarChallenge;
class UiAnimator;
class UiElement;
class UiImage;
class UiParticles;
class UiText;

/// The win panel: fades in over the level, drops the dragon picture, saves the stars
/// and the unlock, lights the stars one a second, counts the bonus coins into the
/// wallet; a first three-star win sometimes opens the chest first.
class WinView : public Component {
 public:
  // Content.
  std::array<Ref<StarChallenge>, 3> starList;
  Ref<UiText> lvTxt;
  Ref<UiText> coinBonusTxt;
  Ref<UiParticles> fireWork;
  Ref<Chest> chest;
  /// The panel's contents; an animator in its children takes "SHAKE".
  Ref<GameObject> viewMainUI;
  Ref<UiElement> imgDragon;

  /// Taken from the level's controller as the panel shows.
  int32_t level = 0;
  int32_t starCount = 0;

  void awake() override;
  void onEnable() override;
  /// The chest's tick: takes the reward, then shows the panel.
  void tapTickChest();
  /// Back to the map, saving the stars and the unlock and paying the bonus first if the
  /// show was cut short.
  void tapNext();

 private:
  Sequence showChest();
  Sequence startShow();
  Sequence ResetView();
  void saveProgress();

  UiImage* backdrop_ = nullptr;
  PanelSteps steps_;
  UiAnimator* animator_ = nullptr;
  bool progressSaved_ = false;
};

}  // namespace bh
