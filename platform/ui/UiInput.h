#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"

namespace bh {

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
  /// A press at a point: true when a drawing that takes presses is under it.
  bool press(Vec2 at);
  /// The held pointer moved (or stayed): a drag past the threshold, the held look.
  void follow(Vec2 at, float dtSeconds);
  /// The pointer let go (released, or taken away): a release over the button clicks it.
  void finish(Vec2 at, bool released);

  Renderer& renderer_;
  Ref<UiButton> held_;
  Ref<UiScrollView> scroll_;
  Vec2 pressAt_, lastAt_;
  // The pressed button's box when the press began, before its held look shrank it.
  Rect buttonBox_;
  bool pressing_ = false;
  bool dragging_ = false;
};

}  // namespace bh
