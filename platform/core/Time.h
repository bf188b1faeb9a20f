#pragma once
#include <cstdint>

namespace bh {

/// Game clock; advanced only by Engine::frame, so tests and the simulator step it exactly.
struct Time {
  /// Scaled game time since start, seconds.
  double time = 0;
  /// Length of the current frame, seconds (scaled).
  float deltaTime = 0;
  /// Length of one physics step, seconds.
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  /// Frames begun since start.
  uint64_t frameCount = 0;
  /// At most this many physics steps run in one frame; the rest of a long frame is dropped.
  int maxFixedStepsPerFrame = 5;
  double fixedAccumulator = 0;
};

}  // namespace bh
