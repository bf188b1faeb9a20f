#include "platform/core/Input.h"

#include <algorithm>

namespace bh {

void Input::press(Vec2 screen) {
  pointer_ = screen;
  pressed_ = true;
  held_ = true;
}

void Input::move(Vec2 screen) { pointer_ = screen; }

void Input::release(Vec2 screen) {
  pointer_ = screen;
  if (held_) released_ = true;
  held_ = false;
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
  pressed_ = released_ = false;
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == Touch::Phase::Ended ||
                                         t.phase == Touch::Phase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
}

}  // namespace bh
