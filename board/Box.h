#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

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
