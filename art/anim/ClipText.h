#pragma once
// Clips written as text (assets/art/mascot-clips.txt): an artist times them without a build
// of the code.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/anim/KeyedClip.h"

namespace bh::content {

/// One clip read from text: how long it lasts and its keys, in time order.
struct ClipText {
  float seconds = 0;
  std::vector<ClipKey> keys;
};

/// Parses clips text ("NAME.seconds = S" and "NAME.keys = TIME POSE [SX SY [DX DY [DEGREES
/// [EASE]]]]; …", or "shake POSE FROM TO STEP LEAN DEGREES" in place of a key). A pose is
/// one of poses, whose index becomes the key's frame, or "rest" (frame −1). False with the
/// first problem in error ("line 9: idle.keys: key 2: \"stnd\" is not a pose"), or when a
/// clip of names is missing a line.
bool parseClipText(std::string_view text, const std::vector<std::string_view>& poses,
                   const std::vector<std::string_view>& names, std::map<std::string, ClipText>* out,
                   std::string* error);

}  // namespace bh::content
