#pragma once
#include "platform/core/Math.h"

namespace bh {

/// A texture and how big it is in the world.
struct Sprite {
  int texture = -1;
  /// World units at scale 1.
  Vec2 size{1, 1};
  /// Point of the image at the object's position, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  explicit operator bool() const { return texture >= 0; }
};

}  // namespace bh
