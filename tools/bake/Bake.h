#pragma once
#include <string>

#include "art/paint/BakedAssets.h"

namespace bh::bake {

/// What the bake makes, by the game's code in this process.
struct GameBake {
  /// The art the game's scenes ask for at the default window (the title, the map and a
  /// level, played a little headless from assets) and every sound clip.
  content::BakedContent all;
  /// Every sound clip and only the art of the title's first frame: what a page downloads
  /// before it starts, leaving the rest to be drawn when first asked for.
  content::BakedContent start;
};

/// Plays the tour and keeps what it made; false with the reason in error.
bool bakeGame(const std::string& assets, GameBake* out, std::string* error);

}  // namespace bh::bake
