/*
 * Plays clips on tracks against the component's own clock and writes the combined pose to the
 * SpriteRenderer or UiImage beside it. Each busy lateUpdate advances the tracks, collecting
 * crossed events and ends in raised_, then poses the drawing, and only then calls handlers, so
 * they see a finished frame. Starting or clearing a clip marks the component busy and poses at
 * once. When every track has settled, lateUpdate does no more than move the clock.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace bh {

namespace {
constexpr int kMaxTracks = 16;
// A frame that spans more loops than this raises the events of the last ones only.
constexpr double kMaxCyclesPerFrame = 64;
}  // namespace

// With clock_ at 2.0 and a frame of 0.1, a clip started before lateUpdate gets the start 2.1. One
// started after it gets 2.1 too, because clock_ has moved by then.
double SkeletonAnimation::now() const {
  // Until this frame's lateUpdate has counted the frame, "now" already includes it.
  const Time& t = engine().time();
  return counted_ == t.frameCount ? clock_ : clock_ + t.deltaTime;
}

void SkeletonAnimation::awake() { findTarget(); }

void SkeletonAnimation::findTarget() {
  sprite_ = gameObject()->getComponent<SpriteRenderer>();
  ui_ = sprite_ ? nullptr : gameObject()->getComponent<UiImage>();
}

SkeletonAnimation::Track* SkeletonAnimation::trackFor(int track) {
  assert(track >= 0 && track < kMaxTracks && "animation track out of range");
  if (track < 0 || track >= kMaxTracks) return nullptr;
  // Growing the vector moves the tracks but not their entries, which sit behind unique_ptr, so
  // TrackEntry pointers already handed out stay valid.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
  return &tracks_[track];
}


TrackEntry* SkeletonAnimation::push(int track, AnimationRef anim, bool loop, double startsAt) {
  Track* t = trackFor(track);
  if (!t) return nullptr;
  auto e = std::make_unique<TrackEntry>();
  e->animation_ = std::move(anim);
  e->loop_ = loop;
  e->startsAt_ = startsAt;
  // An entry due now on an empty track counts as started at once, so the applyPose() below
  // includes it. Others are started by advanceTrack().
  e->started_ = t->entries.empty() && startsAt <= now();
  TrackEntry* raw = e.get();
  t->entries.push_back(std::move(e));
  busy_ = true;
  applyPose();  // shows at once, also before this component's first frame
  return raw;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, AnimationRef anim, bool loop) {
  clearTrack(track);
  if (!anim) return nullptr;
  return push(track, std::move(anim), loop, now());
}

TrackEntry* SkeletonAnimation::addAnimation(int track, AnimationRef anim, bool loop, float delay) {
  if (!anim) return nullptr;
  Track* t = trackFor(track);
  if (!t) return nullptr;
  double wait = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0;
  // The delay counts from the last entry's start, not its end: a last start of 5 with a delay of 2
  // gives 7, or now if 7 has already passed.
  double at = t->entries.empty() ? now() + wait : std::max(t->entries.back()->startsAt_ + wait, now());
  return push(track, std::move(anim), loop, at);
}

void SkeletonAnimation::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || tracks_[track].entries.empty()) return;
  tracks_[track].entries.clear();
  busy_ = true;
  applyPose();
}

void SkeletonAnimation::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

AnimationRef SkeletonAnimation::current(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  const auto& entries = tracks_[track].entries;
  return !entries.empty() && entries.front()->started_ ? entries.front()->animation_ : nullptr;
}

bool SkeletonAnimation::isComplete(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return true;
  const auto& entries = tracks_[track].entries;
  if (entries.empty()) return true;
  const TrackEntry& e = *entries.front();
  return entries.size() == 1 && e.started_ && !e.loop_ && e.time_ >= e.animation_->duration();
}

int SkeletonAnimation::onEvent(EventHandler handler) {
  handlers_.push_back({nextHandlerId_, std::move(handler), nullptr});
  return nextHandlerId_++;
}

int SkeletonAnimation::onComplete(CompleteHandler handler) {
  handlers_.push_back({nextHandlerId_, nullptr, std::move(handler)});
  return nextHandlerId_++;
}

void SkeletonAnimation::unsubscribe(int id) {
  for (Handler& h : handlers_)
    if (h.id == id) h = {0, nullptr, nullptr};  // removed after any dispatch under way
  // dispatch() walks handlers_ by index, so during a dispatch the slot is only blanked. Id 0 can
  // mark it because real ids start at 1.
  if (!dispatching_) std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
}

// ---------------------------------------------------------------- the frame

void SkeletonAnimation::lateUpdate() {
  const Time& time = engine().time();
  double from = clock_;
  // Moves even when nothing is busy, so that later starts and delays are measured from the current
  // time.
  clock_ += time.deltaTime;
  counted_ = time.frameCount;
  if (!busy_) return;
  double to = clock_;
  for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(static_cast<int>(i), from, to);
  // Worked out before dispatch(), so a handler that starts a clip can set busy_ again without
  // being overwritten.
  busy_ = std::any_of(tracks_.begin(), tracks_.end(), [this](const Track& t) { return !settled(t); });
  applyPose();
  if (raised_.empty()) return;
  dispatch();
  applyPose();  // handlers may have started or cleared clips
}

// Shares the frame's time among the entries due in it. For a frame from 1.0 to 1.5 with a second
// entry starting at 1.2, the first plays 0.2 seconds and is removed, then the second plays 0.3.
// The last entry has no successor, so it stays and holds its end.
void SkeletonAnimation::advanceTrack(int track, double from, double to) {
  auto& entries = tracks_[track].entries;
  while (!entries.empty()) {
    TrackEntry& e = *entries.front();
    if (e.startsAt_ > to) return;
    double next = entries.size() > 1 ? entries[1]->startsAt_ : std::numeric_limits<double>::infinity();
    double begin = std::max(from, e.startsAt_), end = std::min(to, next);
    e.started_ = true;
    if (end > begin) play(track, e, (end - begin) * timeScale);
    if (next > to) return;
    // This frees the entry, finished or not, and ends the life of any TrackEntry pointer to it.
    // Completions already raised hold their own copies of the clip reference and callback.
    entries.erase(entries.begin());  // the next entry takes over at its start
  }
}

void SkeletonAnimation::play(int track, TrackEntry& e, double dt) {
  // Written as a negation so that NaN stops here too; a zero or negative timeScale also plays
  // nothing.
  if (!(dt > 0)) return;
  const AnimationClip& clip = *e.animation_;
  double t0 = e.time_, t1 = t0 + dt, d = clip.duration();
  e.time_ = t1;
  // The range includes from and leaves out to, so neighbouring frames cannot both raise the same
  // event. In a one-shot, steps of 0 to 0.5 and 0.5 to 1 raise an event at 0.5 in the second step
  // only.
  auto raise = [&](double from, double to, double base) {
    const auto& events = clip.events();
    for (size_t i = 0; i < events.size(); ++i) {
      double at = base + events[i].time;
      if (at >= from && at < to) raised_.push_back({e.animation_, track, static_cast<int>(i), nullptr});
    }
    double end = base + d;
    if (end >= from && end < to) raised_.push_back({e.animation_, track, -1, e.onComplete});
  };
  if (!e.loop_ || d <= 0) {
    raise(t0, t1, 0);
    return;
  }
  t0 = std::max(t0, t1 - kMaxCyclesPerFrame * d);
  // Visits each cycle the step touches. With d 1, a step from 0.9 to 2.1 runs k from 0 to 2 and
  // raises the ends at 1 and 2.
  for (double k = std::floor(t0 / d); k * d < t1; k += 1) raise(t0, t1, k * d);
}

bool SkeletonAnimation::settled(const Track& t) const {
  if (t.entries.empty()) return true;
  const TrackEntry& e = *t.entries.front();
  // Strictly past the end, unlike isComplete(): a step landing exactly on the end has not raised
  // the completion yet, so the track must stay busy for another step.
  return t.entries.size() == 1 && e.started_ && !e.loop_ && e.time_ > e.animation_->duration();
}

void SkeletonAnimation::dispatch() {
  std::vector<Raised> batch;
  // Handlers may clear the very tracks that raised these events; the batch holds its own clip
  // references, so names stay readable.
  batch.swap(raised_);
  ++dispatching_;
  for (Raised& r : batch) {
    if (r.event < 0 && r.entryComplete) r.entryComplete();
    // By index: a handler may subscribe others, which join the next raise.
    for (size_t i = 0, n = handlers_.size(); i < n; ++i) {
      Handler& h = handlers_[i];
      if (r.event >= 0 && h.event) {
        // A handler that subscribes another may reallocate handlers_ and leave h dangling, so only
        // the copy is used from here on.
        EventHandler fn = h.event;  // the handler may unsubscribe itself
        fn(r.clip->events()[r.event].name);
      } else if (r.event < 0 && h.complete) {
        CompleteHandler fn = h.complete;
        fn(r.track, r.clip->name());
      }
    }
  }
  --dispatching_;
  if (!dispatching_) std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
  batch.clear();
  raised_.swap(batch);  // keeps the storage for the next frame
}

void SkeletonAnimation::applyPose() {
  if (!sprite_ && !ui_) findTarget();
  DrawPose* target = sprite_ ? &sprite_->pose : ui_ ? &ui_->pose : nullptr;
  if (!target) return;
  // With no started entry this stays at its defaults, which is how clearing the tracks removes
  // their pose from the drawing.
  Pose pose;
  const AnimationClip* frameClip = nullptr;
  for (const Track& t : tracks_) {
    if (t.entries.empty() || !t.entries.front()->started_) continue;
    const TrackEntry& e = *t.entries.front();
    const AnimationClip& clip = *e.animation_;
    double local = e.time_;
    // A loop's time_ keeps growing, so 2.5 seconds into a 1 second clip samples at 0.5. A one-shot
    // is not wrapped; sample() clamps it to its end.
    if (e.loop_ && clip.duration() > 0) local = std::fmod(local, static_cast<double>(clip.duration()));
    Pose p = clip.sample(static_cast<float>(local));
    // A frame index means something only within its own clip. The last track to choose a frame
    // wins both here and in over(), so clip and index stay matched.
    if (p.frame >= 0) frameClip = &clip;
    pose = p.over(pose);
  }
  target->offset = pose.offset;
  target->scale = pose.scale;
  target->rotation = pose.rotation;
  target->tint = {pose.tint.r, pose.tint.g, pose.tint.b, pose.tint.a * pose.alpha};
  bool hasFrame = frameClip && pose.frame < static_cast<int>(frameClip->frames().size());
  target->texture = hasFrame ? frameClip->frames()[pose.frame].texture : -1;
}

}  // namespace bh
