/*
 * Turns pointer and touch events into per-frame state that lasts until endFrame. Finger 0 is
 * passed on to the primary button, so code reading only the pointer works with touch too.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace bh {

void Input::press(Vec2 screen, PointerButton button) {
  pointer_ = screen;
  state(button).pressed = true;
  state(button).held = true;
}

void Input::move(Vec2 screen) { pointer_ = screen; }

void Input::release(Vec2 screen, PointerButton button) {
  pointer_ = screen;
  ButtonState& b = state(button);
  // A release without a press before it raises no flag. Press and release within one frame leave
  // both flags set and held false.
  if (b.held) b.released = true;
  b.held = false;
}

void Input::touch(int fingerId, Touch::Phase phase, Vec2 screen) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{fingerId, screen, phase});
  it->position = screen;
  it->phase = phase;
  if (fingerId != 0) return;
  if (phase == Touch::Phase::Began) press(screen);
  else if (phase == Touch::Phase::Ended || phase == Touch::Phase::Canceled) release(screen);
  else move(screen);
}

void Input::endFrame() {
  for (ButtonState& b : buttons_) b.pressed = b.released = false;
  // Ended touches stay listed until here, so the frame's readers can still see them. Held buttons
  // carry over.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == Touch::Phase::Ended ||
                                         t.phase == Touch::Phase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
}

}  // namespace bh
