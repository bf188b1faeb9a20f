#pragma once
#include <string>

#include "content/art/BakedAssets.h"

namespace bh::bake {

/// The game's art as its scenes ask for it at the default window (the title, the map and a
/// level, played a little headless from assets) and every sound clip, made by the game's
/// code in this process; false with the reason in error.
bool bakeGame(const std::string& assets, content::BakedContent* out, std::string* error);

}  // namespace bh::bake
