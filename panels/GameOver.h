#pragma once
#include "panels/PanelSteps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class UiElement;
class UiImage;

/// The game-over panel: fades in, drops the dragon picture, and offers the map or
/// another try.
class GameOver : public Component {
 public:
  // Content.
  Ref<UiElement> imgDragon;

  void awake() override;
  void onEnable() override;
  void tapHome();
  void tapReplay();

 private:
  Sequence startShow();

  UiImage* backdrop_ = nullptr;
  PanelSteps steps_;
};

}  // namespace bh
