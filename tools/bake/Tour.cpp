#include "tools/bake/Tour.h"

#include <span>

#include "art/ArtCatalogue.h"
#include "art/paint/ArtCache.h"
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
      if (error) *error = std::string("tour: \"") + line + "\" failed: " + why;
      return false;
    }
  }
  return true;
}

// The requests for what the cache keeps that is not in before yet.
bool requestsFor(const std::map<std::string, std::string>& before, std::map<std::string, std::string>* into,
                 std::string* error) {
  for (const auto& [key, image] : content::ArtCache::game().kept()) {
    if (before.contains(key)) continue;
    std::optional<std::string> request = content::artRequestFor(key);
    if (!request) {
      if (error) *error = "tour: the art keeps \"" + key + "\", which no family of art/ArtCatalogue.cpp draws";
      return false;
    }
    into->emplace(key, *request);
  }
  return true;
}

std::vector<std::string> requests(const std::map<std::string, std::string>& art) {
  std::vector<std::string> out;
  for (const auto& [key, request] : art) out.push_back(request);
  return out;
}

}  // namespace

BakeList TourArt::list() const { return {.start = requests(start), .rest = requests(rest)}; }

bool tourGame(const std::string& assets, TourArt* out, std::string* error) {
  sim::SimOptions options;
  options.assets = assets;
  sim::Simulator sim(options);
  *out = {};
  return play(sim, kTitle, error) && requestsFor({}, &out->start, error) && play(sim, kOnwards, error) &&
         requestsFor(out->start, &out->rest, error);
}

}  // namespace bh::bake
