#pragma once
#include "platform/core/Component.h"

namespace bh {

class Collider;

/// The border below the view: every ball that comes down scores here and bursts a
/// moment later; a shot that came back without resting releases the shot lock.
class BotBorder : public Component {
 public:
  void onTriggerEnter(Collider& other) override;
  void onCollisionEnter(Collider& other) override;
  /// World height of the border's top edge, where falling balls are caught.
  float topEdge() const;

 private:
  void caught(Collider& other);
};

}  // namespace bh
