#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

/// One finger on the screen.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left
  Phase phase = Phase::Began;
};

/// A pointer button: touches and the mouse's left button are the primary one.
enum class PointerButton { Primary, Secondary };

/// Pointer and touch state of the current frame. Back ends (the SDL window, the
/// simulator, tests) feed events between frames; the mouse is the primary touch.
class Input {
 public:
  // Event feed (screen pixels, origin bottom-left).
  void press(Vec2 screen, PointerButton button = PointerButton::Primary);
  void move(Vec2 screen);
  void release(Vec2 screen, PointerButton button = PointerButton::Primary);
  /// Real touch events; finger 0 also drives the primary pointer.
  void touch(int fingerId, Touch::Phase phase, Vec2 screen);

  /// The button (the primary unless named) pressed this frame.
  bool pressedThisFrame(PointerButton button = PointerButton::Primary) const { return state(button).pressed; }
  /// The button released this frame.
  bool releasedThisFrame(PointerButton button = PointerButton::Primary) const { return state(button).released; }
  /// The button held.
  bool held(PointerButton button = PointerButton::Primary) const { return state(button).held; }
  Vec2 pointer() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  /// Clears the this-frame flags; called by the engine at the end of each frame.
  void endFrame();

 private:
  struct ButtonState {
    bool pressed = false, released = false, held = false;
  };
  const ButtonState& state(PointerButton button) const { return buttons_[static_cast<size_t>(button)]; }
  ButtonState& state(PointerButton button) { return buttons_[static_cast<size_t>(button)]; }

  Vec2 pointer_;
  std::array<ButtonState, 2> buttons_{};
  std::vector<Touch> touches_;
};

}  // namespace bh
