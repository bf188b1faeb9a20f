#pragma once
// Hand-timed clips: a list of keys, each channel left out staying at rest.
#include <string>
#include <vector>

#include "platform/anim/Animation.h"

namespace bh::content {

struct ClipKey {
  float t;
  Vec2 offset{};
  Vec2 scale{1, 1};
  float rotation = 0;
  float alpha = 1;
  int frame = -1;
  Ease ease = Ease::InOut;
};

/// A clip of duration seconds posed by the keys, over the given frames, raising events.
AnimationRef keyedClip(std::string name, float duration, const std::vector<ClipKey>& keys,
                       std::vector<Sprite> frames = {}, std::vector<AnimationEvent> events = {});

}  // namespace bh::content
