/*
 * Builds keyframe curves and evaluates them. The constructor sorts the keys by time and addKey
 * inserts in order, and evaluate relies on that order for its binary search. The factories differ
 * in the tangents they fill in before or after the sort.
 */
#include "platform/core/Curve.h"

#include <algorithm>

namespace bh {

namespace {
bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::flat(std::vector<Keyframe> keys) {
  for (Keyframe& k : keys) k.inTangent = k.outTangent = 0;
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::smooth(std::vector<Keyframe> keys) {
  AnimationCurve c = flat(std::move(keys));
  auto& k = c.keys_;
  // Works on keys that flat has already sorted. With (0, 0), (1, 2) and (4, 6) the middle key gets
  // the slope 6 / 4 = 1.5.
  for (size_t i = 1; i + 1 < k.size(); ++i) {
    float span = k[i + 1].time - k[i - 1].time;
    float slope = span > 0 ? (k[i + 1].value - k[i - 1].value) / span : 0;
    k[i].inTangent = k[i].outTangent = slope;
  }
  return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return flat({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

int AnimationCurve::addKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
  if (at != keys_.end() && at->time == key.time) return -1;
  auto index = at - keys_.begin();
  keys_.insert(at, key);
  return int(index);
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // Written so that a NaN time holds the first value.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  Keyframe probe{t};
  // The two returns above leave t strictly inside the range, so next is neither the first key nor
  // the end. It is the first key later than t, hence span is above 0 even when keys share a time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, earlier);
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per time unit while s runs from 0 to 1, so span rescales them. With flat tangents
  // from 0 to 1, s = 0.25 gives 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace bh
