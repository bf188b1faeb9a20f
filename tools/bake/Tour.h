#pragma once
#include <map>
#include <string>

#include "tools/bake/Bake.h"

namespace bh::bake {

/// What the game's scenes ask the art for where a player goes first, played headless from
/// assets: each picture's key and the request that draws it, for the title's first frame
/// and for the rest of the tour.
struct TourArt {
  std::map<std::string, std::string> start, rest;
  BakeList list() const;
};

/// Plays the tour; false with the reason in error (a step failed, or the art kept a
/// picture no family of its catalogue draws).
bool tourGame(const std::string& assets, TourArt* out, std::string* error);

}  // namespace bh::bake
