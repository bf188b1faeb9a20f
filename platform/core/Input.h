#pragma once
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

/// Pointer and touch state of the current frame. Back ends (the SDL window, the
/// simulator, tests) feed events between frames; the mouse is the primary touch.
class Input {
 public:
  // Event feed (screen pixels, origin bottom-left).
  void press(Vec2 screen);
  void move(Vec2 screen);
  void release(Vec2 screen);
  /// Real touch events; finger 0 also drives the primary pointer.
  void touch(int fingerId, Touch::Phase phase, Vec2 screen);

  /// Primary button pressed this frame.
  bool pressedThisFrame() const { return pressed_; }
  /// Primary button released this frame.
  bool releasedThisFrame() const { return released_; }
  /// Primary button held.
  bool held() const { return held_; }
  Vec2 pointer() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  /// Clears the this-frame flags; called by the engine at the end of each frame.
  void endFrame();

 private:
  Vec2 pointer_;
  bool pressed_ = false, released_ = false, held_ = false;
  std::vector<Touch> touches_;
};

}  // namespace bh
