#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "run/ComfortOptions.h"

namespace bh {

class GameObject;
class UiAnimator;
class UiButton;

/// The settings panel over a running level. Its first page holds the music and effects
/// switches, replay and home; the second the comfort options. The sound switches are the
/// sound manager's and every way out stores them; an option is stored as it is switched.
class SettingView : public Component {
 public:
  // Content.
  Sprite effectOffSp, effectOnSp;
  Sprite bgOffSp, bgOnSp;
  Ref<UiButton> imgEffect;
  Ref<UiButton> imgBgSound;
  /// Set on the map's panel, whose music switch plays the map's own tune.
  bool mapTune = false;
  /// The two pages; the first shows whenever the panel opens.
  Ref<GameObject> soundPage, comfortPage;
  /// The pictures of every comfort switch, on and off.
  Sprite optionOnSp, optionOffSp;
  Ref<UiButton> imgLeftHanded, imgReducedMotion, imgBallSymbols, imgHighContrast, imgAimGuide;

  void awake() override;
  void onEnable() override;
  void tapCancel();
  void tapReplay();
  void tapHome();
  void tapMusic();
  void tapEffect();
  void tapNextPage();
  void tapPrevPage();
  void tapLeftHanded();
  void tapReducedMotion();
  void tapBallSymbols();
  void tapHighContrast();
  void tapAimGuide();
  /// The end of the closing animation: hands the level back to play.
  void finishGoneView();

 private:
  void showSwitches();
  void showOptions();
  void showPage(bool comfort);
  void switchOption(Comfort option);
  void saveSwitches();

  UiAnimator* animator_ = nullptr;
};

}  // namespace bh
