#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bh {

class Box;
class GameObject;

/// On the board's container in round mode: a landing shot turns the cluster like a struck
/// wheel, the turn is eased in over the following frames, and every 20th physics step the
/// board grinds away balls the turn pushed into a wall or the top border.
///
/// Rotations here are turns about the screen normal, in degrees counter-clockwise like
/// Transform::localRotation.
class LockLevelRounded : public Component {
 public:
  /// The latest turn, degrees, positive clockwise on screen.
  float angle = 0;
  /// The container's target rotation.
  float newRot = 0;
  /// The dad dragon's cell: the centre the turn is measured from.
  Ref<GameObject> chicken;
  /// Where the landing shot came from (world).
  Vec3 firePos;
  /// Physics steps counted for the border test.
  int32_t counter = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  /// Aims the container at a new turn for the shot that came to rest in the cell.
  void Rotate(Box& box);
  /// Whether two rotations are closer than the range: 1 - |dot| of their unit quaternions
  /// below acceptableRange, i.e. an angle between them below 2 acos(1 - range).
  static bool Approximately(float quatA, float value, float acceptableRange);
};

}  // namespace bh
