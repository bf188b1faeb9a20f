#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh::content {

/// Darkens the sprite of its object while the high-contrast board is on, so the balls
/// stand out from the scenery.
class ContrastBackdrop : public Component {
 public:
  /// What the backdrop's colour is multiplied by on a high-contrast board.
  Color dimmed{0.32f, 0.32f, 0.38f, 1};

  void start() override;

 private:
  void show(bool highContrast);
};

}  // namespace bh::content
