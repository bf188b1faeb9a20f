#include "tools/bake/Bake.h"

#include "content/art/ArtCache.h"
#include "content/sound/SoundBank.h"
#include "sim/Simulator.h"

namespace bh::bake {

namespace {

// Where a player goes first: the title, the map, then a level (its panels are built with
// it) and a shot with what it sets off. Art asked for elsewhere is drawn when it is first
// needed.
constexpr const char* kTour[] = {"scene 0", "frames 1", "scene 1", "frames 1",
                                 "level 1", "until ready", "shoot -2 6", "until idle"};

}  // namespace

bool bakeGame(const std::string& assets, content::BakedContent* out, std::string* error) {
  sim::SimOptions options;
  options.assets = assets;
  sim::Simulator sim(options);
  for (const char* line : kTour) {
    std::string why;
    if (!sim.command(line, &why)) {
      if (error) *error = std::string("bake: the tour's \"") + line + "\" failed: " + why;
      return false;
    }
  }
  out->art = content::ArtCache::game().kept();
  out->sounds = bankClips(soundBank());
  return true;
}

}  // namespace bh::bake
