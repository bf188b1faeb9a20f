#pragma once
#include <string>
#include <vector>

#include "art/paint/BakedAssets.h"

namespace bh::bake {

/// The bake's list (assets/art/bake-list.txt): the art the game's scenes ask for at the
/// default window, one request a line (see drawArtRequest), in two parts.
struct BakeList {
  /// What the title's first frame draws.
  std::vector<std::string> start;
  /// The rest of the title, the map and a level, played a little.
  std::vector<std::string> rest;
};

/// Reads the list at path; false with the reason in error.
bool readBakeList(const std::string& path, BakeList* out, std::string* error);
/// The list as its file holds it.
std::string bakeListText(const BakeList& list);

/// What the bake makes, by the art's code in this process.
struct GameBake {
  /// The art of the whole list and every sound clip.
  content::BakedContent all;
  /// Every sound clip and only the art of the list's start: what a page downloads before
  /// it starts, leaving the rest to be drawn when first asked for.
  content::BakedContent start;
};

/// Draws the list and keeps what it made; false with the reason in error.
bool bakeArt(const BakeList& list, GameBake* out, std::string* error);

}  // namespace bh::bake
