/*
 * Gives a star a random size and plays its looping clip from a random point, by wrapping the clip
 * in a new one whose time is shifted.
 */
#include "map/StarBgt.h"

#include <cmath>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh {

namespace {

// The clip as seen from a point of its cycle (0..1): it starts there and loops the same.
AnimationRef startingAt(const AnimationRef& clip, float normalizedTime) {
  float length = clip->duration();
  // A clip without length would make fmod divide by zero.
  if (length <= 0) return clip;
  float shift = normalizedTime * length;
  AnimationDef def;
  def.name = clip->name();
  def.duration = length;
  def.frames = clip->frames();
  // Adding length keeps the value from going negative: with length 2 and shift 0.5, an event at
  // 0.3 moves to 1.8, where the pose below samples 0.3 again.
  for (const AnimationEvent& e : clip->events())
    def.events.push_back({std::fmod(e.time - shift + length, length), e.name});
  def.pose = [clip, shift, length](float t) { return clip->sample(std::fmod(t + shift, length)); };
  return makeAnimation(std::move(def));
}

}  // namespace

void StarBgt::start() {
  float r = engine().random().range(0.3f, 1.2f);
  transform().localScale = {r, r, 0};
  float normalizedTime = engine().random().range(0.0f, 1.0f);
  auto* anim = gameObject()->getComponent<SkeletonAnimation>();
  if (anim && StarBG) anim->setAnimation(0, startingAt(StarBG, normalizedTime), true);
}

}  // namespace bh
