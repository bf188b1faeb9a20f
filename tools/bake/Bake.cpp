#include "tools/bake/Bake.h"

#include <span>

#include "art/paint/ArtCache.h"
#include "art/sound/SoundBank.h"
#include "sim/Simulator.h"

namespace bh::bake {

namespace {

// Where a player goes first: the title, then the map, then a level (its panels are built
// with it) and a shot with what it sets off. Art asked for elsewhere is drawn when it is
// first needed.
constexpr const char* kTitle[] = {"scene 0", "frames 1"};
constexpr const char* kOnwards[] = {"scene 1", "frames 1", "level 1", "until ready", "shoot -2 6", "until idle"};

bool play(sim::Simulator& sim, std::span<const char* const> lines, std::string* error) {
  for (const char* line : lines) {
    std::string why;
    if (!sim.command(line, &why)) {
      if (error) *error = std::string("bake: the tour's \"") + line + "\" failed: " + why;
      return false;
    }
  }
  return true;
}

}  // namespace

bool bakeGame(const std::string& assets, GameBake* out, std::string* error) {
  sim::SimOptions options;
  options.assets = assets;
  sim::Simulator sim(options);
  if (!play(sim, kTitle, error)) return false;
  std::vector<std::shared_ptr<const AudioClip>> sounds = bankClips(soundBank());
  out->start = {.art = content::ArtCache::game().kept(), .sounds = sounds};
  if (!play(sim, kOnwards, error)) return false;
  out->all = {.art = content::ArtCache::game().kept(), .sounds = std::move(sounds)};
  return true;
}

}  // namespace bh::bake
