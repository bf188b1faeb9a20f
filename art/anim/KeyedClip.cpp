/*
 * Builds an animation from hand-timed keys by copying their channels into poses and passing the
 * finished definition to makeAnimation.
 */
#include "art/anim/KeyedClip.h"

#include <utility>

namespace bh::content {

AnimationRef keyedClip(std::string name, float duration, const std::vector<ClipKey>& keys,
                       std::vector<Sprite> frames, std::vector<AnimationEvent> events) {
  AnimationDef def;
  def.name = std::move(name);
  def.duration = duration;
  def.frames = std::move(frames);
  def.events = std::move(events);
  // Keys are passed on in the order given, without sorting.
  for (const ClipKey& k : keys) {
    Pose p;
    p.offset = k.offset;
    p.scale = k.scale;
    p.rotation = k.rotation;
    p.alpha = k.alpha;
    p.frame = k.frame;
    def.keys.push_back({k.t, p, k.ease});
  }
  return makeAnimation(std::move(def));
}

}  // namespace bh::content
