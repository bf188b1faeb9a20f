#pragma once
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/render/Sprite.h"

namespace bh {

/// A button on an object with a UI element (its box is the element's). A press on it
/// shows it held down (smaller and darker, or pressedSprite on its image) until the
/// release; a release inside it clicks. Content binds what a click does, the game's
/// tap method and any click sound, to onClick.
class UiButton : public Component {
 public:
  /// A button that is not interactable still takes presses, but shows no press and
  /// never clicks.
  bool interactable = true;
  /// Shown on the object's UiImage while held down, when set.
  Sprite pressedSprite;
  Signal<> onClick;

  /// Clicks now, as a finished press would; nothing while not interactable or inactive.
  void click();
  /// A tap by name (the simulator) is a click.
  void onTap() override { click(); }
  bool held() const { return held_; }
  /// Set by the UI's pointer routing; a button that is not interactable never shows held.
  void setHeld(bool held);

  /// A button switched off mid-press springs back.
  void onDisable() override { setHeld(false); }

 private:
  bool held_ = false;
  // The image's own sprite while pressedSprite stands in for it.
  Sprite restSprite_;
};

}  // namespace bh
