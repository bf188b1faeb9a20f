#pragma once
#include <vector>

namespace bh {

/// One key of a curve: the value at a time and the slopes (value per time unit) on
/// either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A keyframed value over time: cubic Hermite between keys, the end keys' values held
/// outside their range, 0 when there are no keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys as given (sorted by time here).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// Keys with flat tangents: the curve eases in and out of every key.
  static AnimationCurve flat(std::vector<Keyframe> keys);
  /// Keys with automatic tangents: an inner key takes the slope between its neighbours,
  /// the end keys stay flat.
  static AnimationCurve smooth(std::vector<Keyframe> keys);
  /// From v0 at t0 to v1 at t1, easing in and out.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  /// From v0 at t0 to v1 at t1 at a constant rate.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Inserts the key in time order and returns its index; -1 (and no change) when a key
  /// already sits at that time.
  int addKey(Keyframe key);
  /// The value at time t.
  float evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace bh
