#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class GameObject;
class SpriteRenderer;

/// The level-1 intro: a dark overlay over the level that walks the player through
/// aiming, swapping and the special-ball bag before play begins.
class IntroGame : public Component {
 public:
  /// The player confirmed the aiming tutorial.
  bool isTick = false;

  void awake() override;
  /// The whole intro; the level controller runs it as its own sequence and is handed
  /// back to play at its end.
  Sequence startIntroGAme();
  /// The intro's confirm button.
  void tapTick();

 private:
  Sequence fadeTo(float target, float rate);
  void setOverlayAlpha(float a);
  void placeOverlay(const char* layer, int order);

  Ref<SpriteRenderer> overlay_;
};

}  // namespace bh
