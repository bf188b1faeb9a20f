#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace bh::content {

/// Shakes the camera it sits on for a moment. The offset goes on after every game step of
/// the frame and comes off as soon as the frame is drawn, so the game, its taps and its
/// aims always meet the camera at rest; the world itself never moves.
class ScreenShake : public Component {
 public:
  /// Seconds a shake lasts; it dies away over that time.
  float duration = 0.4f;
  /// Swings a second.
  float frequency = 26;

  /// Starts a shake of up to amplitude world units; during a shake the stronger one goes on.
  void shake(float amplitude);
  bool isShaking() const { return amplitude_ > 0; }
  /// Where the camera is drawn from this frame, next to where it rests.
  Vec2 offset() const;

  /// Last of the late updates: every other component has seen the camera at rest.
  int executionOrder() const override { return 1000; }
  void lateUpdate() override;

 private:
  Sequence restoreAfterEachDraw();

  Vec3 rest_;
  float amplitude_ = 0, age_ = 0;
  SequenceId restoring_ = 0;
};

}  // namespace bh::content
