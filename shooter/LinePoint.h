#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

class SpriteRenderer;

/// One dot of the aim line: slides to the next dot's place and jumps back, so the row
/// seems to stream away from the gun.
class LinePoint : public Component {
 public:
  /// World units per second.
  float speed = 5;
  /// Where the dot rests (world).
  Vec2 startPoint;
  /// Where the next dot of its row rests; the last dot's own place.
  Vec2 nextPoint;

  void awake() override;
  void start() override;
  void update() override;

 private:
  SpriteRenderer* sprite_ = nullptr;
};

}  // namespace bh
