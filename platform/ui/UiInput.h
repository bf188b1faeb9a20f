#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bh {

class DrawList;
class Input;
class Renderer;
class UiButton;
class UiScrollView;

/// True when a screen point (logical pixels, origin bottom-left) is over a UI drawing
/// that takes presses in the list (the last frame as drawn).
bool pointerOverUi(const DrawList& list, Vec2 screen);

/// Routes the primary pointer to the UI before the game hears it: a press over a drawing
/// that takes presses belongs to the UI (the topmost such drawing decides: its button,
/// or the scroll view it lies in, or nothing when it is a backdrop), and the colliders
/// below never hear it. A press that travels past the scroll view's threshold becomes a
/// drag and leaves the button unclicked.
class UiInput {
 public:
  explicit UiInput(Renderer& renderer) : renderer_(renderer) {}
  /// This frame's pointer; true when the UI took this frame's press.
  bool handle(const Input& input, float dtSeconds);

 private:
  Renderer& renderer_;
  Ref<UiButton> held_;
  Ref<UiScrollView> scroll_;
  Vec2 pressAt_, lastAt_;
  bool dragging_ = false;
};

}  // namespace bh
