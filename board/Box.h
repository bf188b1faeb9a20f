#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bh {

class Ball;

/// One grid cell; it never moves relative to the container and lives as long as the level.
class Box : public Component {
 public:
  /// x is the row and y the column in MatrixCore::boxMatrix.
  Vec2i locationIndex;
  Ref<Ball> ballAttached;
};

}  // namespace bh
