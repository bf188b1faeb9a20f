/*
 * Builds immutable clips from definitions and samples them into poses. The constructor cleans up
 * the duration and sorts events and keys once, and sampling relies on that order. A clip's pose
 * function takes precedence over its keys; without one, sampling eases between the two keys around
 * the requested time.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
}  // namespace

Pose Pose::over(const Pose& below) const {
  Pose p;
  p.offset = below.offset + offset;
  p.scale = {below.scale.x * scale.x, below.scale.y * scale.y};
  p.rotation = below.rotation + rotation;
  p.alpha = below.alpha * alpha;
  p.tint = mul(below.tint, tint);
  p.frame = frame >= 0 ? frame : below.frame;
  return p;
}

float ease(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::InOut: return t * t * (3 - 2 * t);
    case Ease::Back: {
      // Overshoots by about a tenth before settling: the pop of a cartoon.
      constexpr float k = 1.70158f;
      float u = t - 1;
      // At t 0, u is -1 and the terms cancel to 0; at t 0.5 the result is already about 1.09; at t
      // 1 it is 1.
      return 1 + (k + 1) * u * u * u + k * u * u;
    }
    case Ease::Step: return t < 1 ? 0.0f : 1.0f;
  }
  return t;
}

Pose lerpPose(const Pose& a, const Pose& b, float t) {
  Pose p;
  p.offset = a.offset + (b.offset - a.offset) * t;
  p.scale = a.scale + (b.scale - a.scale) * t;
  p.rotation = lerp(a.rotation, b.rotation, t);
  p.alpha = lerp(a.alpha, b.alpha, t);
  p.tint = mix(a.tint, b.tint, t);
  p.frame = t < 1 ? a.frame : b.frame;
  return p;
}

AnimationClip::AnimationClip(AnimationDef def)
    : name_(std::move(def.name)),
      duration_(std::isfinite(def.duration) ? std::max(def.duration, 0.0f) : 0.0f),
      events_(std::move(def.events)),
      keys_(std::move(def.keys)),
      pose_(std::move(def.pose)),
      frames_(std::move(def.frames)) {
  // duration_ is already finite and at least 0, which std::clamp needs for its upper bound. An
  // event at 1.5 in a clip of 1 second moves to 1.
  for (AnimationEvent& e : events_) e.time = std::clamp(e.time, 0.0f, duration_);
  // Stable, so events that share a time keep the order they were given in.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
}

Pose AnimationClip::sample(float time) const {
  time = std::clamp(time, 0.0f, duration_);
  return pose_ ? pose_(time) : sampleKeys(time);
}

Pose AnimationClip::sampleKeys(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().pose;
  // Finds the first key strictly after time. The front key is known to lie before time here, so
  // next - 1 exists.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const PoseKey& k) { return t < k.time; });
  if (next == keys_.end()) return keys_.back().pose;
  const PoseKey& a = *(next - 1);
  float span = next->time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1;
  // The easing belongs to the key being approached. Between keys at 1 and 3 seconds, time 1.5
  // gives t 0.25, which InOut eases to about 0.156.
  return lerpPose(a.pose, next->pose, ease(next->ease, t));
}

AnimationRef makeAnimation(AnimationDef def) { return std::make_shared<const AnimationClip>(std::move(def)); }

}  // namespace bh
