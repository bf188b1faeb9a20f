#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

/// A plain end-of-level overlay until the real panels exist: it waits a moment so the
/// tap that ended the level does not count, then a tap on one of its buttons replays
/// the level or goes on to the next one.
class ResultOverlay : public Component {
 public:
  struct Button {
    /// Centre, from the middle of the view, and size, in reference pixels (540 x 960).
    Vec2 centre;
    Vec2 size;
    /// Level to load relative to the current one: 0 replays, 1 goes on.
    int levelStep = 0;
  };
  std::vector<Button> buttons;
  float armDelay = 0.6f;

  void onEnable() override;
  void update() override;
  /// Loads the level the button leads to (at the end of the frame).
  void choose(const Button& button);

 private:
  double armedAt_ = 0;
};

}  // namespace bh
