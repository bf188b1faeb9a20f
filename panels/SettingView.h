#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace bh {

class UiAnimator;
class UiButton;

/// The settings panel over a running level: the music and effects switches, close,
/// replay and home. The switches are the sound manager's; every way out stores them.
class SettingView : public Component {
 public:
  // Content.
  Sprite effectOffSp, effectOnSp;
  Sprite bgOffSp, bgOnSp;
  Ref<UiButton> imgEffect;
  Ref<UiButton> imgBgSound;

  void awake() override;
  void onEnable() override;
  void tapCancel();
  void tapReplay();
  void tapHome();
  void tapMusic();
  void tapEffect();
  /// The end of the closing animation: hands the level back to play.
  void finishGoneView();

 private:
  void showSwitches();
  void saveSwitches();

  UiAnimator* animator_ = nullptr;
};

}  // namespace bh
