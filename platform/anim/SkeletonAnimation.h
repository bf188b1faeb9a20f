#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SpriteRenderer;
class UiImage;

/// One animation playing, holding its end, or waiting to start on a track.
class TrackEntry {
 public:
  const AnimationRef& animation() const { return animation_; }
  bool loop() const { return loop_; }
  /// Seconds of animation played (speed applied); 0 until it starts.
  double trackTime() const { return time_; }
  bool started() const { return started_; }
  /// Called each time the entry reaches its end (every cycle when it loops).
  std::function<void()> onComplete;

 private:
  friend class SkeletonAnimation;
  AnimationRef animation_;
  bool loop_ = false;
  bool started_ = false;
  double startsAt_ = 0;  // on the component's clock
  double time_ = 0;
};

/// Plays animation clips on numbered tracks and poses the SpriteRenderer or UiImage on
/// the same object, never its Transform. Higher tracks pose over lower ones.
/// Time advances in lateUpdate by the engine's scaled frame time (so what update,
/// sequences and delayed calls start shows in the same frame); it stands still while
/// the component is inactive. A component with nothing left to change costs a couple
/// of additions a frame.
class SkeletonAnimation : public Component {
 public:
  using EventHandler = std::function<void(const std::string& name)>;
  using CompleteHandler = std::function<void(int track, const std::string& animation)>;

  /// Speed of every track (1 normal, 0 frozen); delays stay in game seconds.
  float timeScale = 1;

  /// Replaces what runs or waits on the track; the clip starts now. A null clip clears
  /// the track. The entry stays valid until it leaves its track.
  TrackEntry* setAnimation(int track, AnimationRef anim, bool loop);
  /// Queues a clip to start delay seconds after the last entry of the track starts (on
  /// an empty track, delay seconds from now; never earlier than now).
  TrackEntry* addAnimation(int track, AnimationRef anim, bool loop, float delay);
  /// Removes what runs and waits on the track; its pose leaves the drawing.
  void clearTrack(int track);
  void clearTracks();
  /// The clip that has started on the track (playing or holding its end), or null.
  AnimationRef current(int track) const;
  /// Nothing is left to play on the track: empty, or a one-shot at its end with nothing
  /// queued after it.
  bool isComplete(int track) const;

  /// Raised when an event time of a playing clip is crossed, once per crossing (each
  /// cycle of a loop). Returns an id for unsubscribe.
  int onEvent(EventHandler handler);
  /// Raised when an entry reaches its end (each cycle of a loop).
  int onComplete(CompleteHandler handler);
  void unsubscribe(int id);

  void awake() override;
  void lateUpdate() override;

 private:
  struct Track {
    std::vector<std::unique_ptr<TrackEntry>> entries;  // front: started or next to start
  };
  struct Raised {
    AnimationRef clip;  // keeps the event's name alive through dispatch
    int track;
    int event;  // index into clip->events(), or -1 for a completion
    std::function<void()> entryComplete;
  };
  struct Handler {
    int id;
    EventHandler event;
    CompleteHandler complete;
  };

  double now() const;
  Track* trackFor(int track);
  TrackEntry* push(int track, AnimationRef anim, bool loop, double startsAt);
  void advanceTrack(int track, double from, double to);
  void play(int track, TrackEntry& e, double dt);
  bool settled(const Track& t) const;
  void dispatch();
  void applyPose();
  void findTarget();

  std::vector<Track> tracks_;
  std::vector<Raised> raised_;
  std::vector<Handler> handlers_;
  int nextHandlerId_ = 1;
  int dispatching_ = 0;
  bool busy_ = false;  // something may still change the pose
  double clock_ = 0;   // seconds this component has been active, as of counted_
  uint64_t counted_ = 0;
  SpriteRenderer* sprite_ = nullptr;
  UiImage* ui_ = nullptr;
};

}  // namespace bh
