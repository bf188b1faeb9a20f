#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace bh {

/// How an animation changes a drawing at one moment, on top of the object's transform.
struct Pose {
  /// Shift in fractions of the drawn size (1 = a full width or height), along the
  /// drawing's own axes.
  Vec2 offset;
  /// Multiplies the drawn size, about the sprite's pivot.
  Vec2 scale{1, 1};
  /// Degrees counter-clockwise about the pivot.
  float rotation = 0;
  /// Multiplies the drawing's alpha.
  float alpha = 1;
  /// Multiplies the drawing's colour.
  Color tint;
  /// Index into the clip's frames drawn instead of the sprite, or -1 to keep it.
  int frame = -1;

  /// This pose laid over `below`: offsets and rotations add, scales, alpha and tint
  /// multiply, a frame chosen here replaces one chosen below.
  Pose over(const Pose& below) const;
};

/// Easing of the span that leads into a key.
enum class Ease : uint8_t { Linear, In, Out, InOut, Back, Step };

/// A pose reached at a time (seconds from the clip's start).
struct PoseKey {
  float time = 0;
  Pose pose;
  Ease ease = Ease::InOut;
};

/// A named moment of a clip (seconds from its start).
struct AnimationEvent {
  float time = 0;
  std::string name;
};

/// What a clip is made from (content fills one and calls makeAnimation).
struct AnimationDef {
  std::string name;
  /// Seconds; 0 makes a clip that only holds a pose.
  float duration = 1;
  std::vector<AnimationEvent> events;
  /// Keys in time order; between keys every channel is eased, the frame steps.
  std::vector<PoseKey> keys;
  /// Pose at a local time in seconds (0..duration); used instead of keys when set.
  std::function<Pose(float time)> pose;
  /// Sprites a pose can switch to; drawn at the drawing's own size, so give them the
  /// canvas of the sprite they replace.
  std::vector<Sprite> frames;
};

/// An animation as content: a name, a duration, events at fixed times and how it poses
/// the drawing. Immutable once made; shared by every component that plays it.
class AnimationClip {
 public:
  explicit AnimationClip(AnimationDef def);

  const std::string& name() const { return name_; }
  /// Seconds.
  float duration() const { return duration_; }
  /// Sorted by time, every time inside 0..duration.
  const std::vector<AnimationEvent>& events() const { return events_; }
  const std::vector<Sprite>& frames() const { return frames_; }
  /// The pose at a local time, seconds (clamped into 0..duration).
  Pose sample(float time) const;

 private:
  Pose sampleKeys(float time) const;

  std::string name_;
  float duration_;
  std::vector<AnimationEvent> events_;
  std::vector<PoseKey> keys_;
  std::function<Pose(float)> pose_;
  std::vector<Sprite> frames_;
};

using AnimationRef = std::shared_ptr<const AnimationClip>;

/// A shared clip from its definition (negative durations become 0, events are sorted
/// and clamped into the clip).
AnimationRef makeAnimation(AnimationDef def);

/// Eased progress 0..1 for a linear progress t in 0..1.
float ease(Ease e, float t);
/// Channel-wise blend of two poses (frame taken from a while t < 1).
Pose lerpPose(const Pose& a, const Pose& b, float t);

}  // namespace bh
