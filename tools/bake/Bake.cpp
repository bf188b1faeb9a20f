#include "tools/bake/Bake.h"

#include <fstream>
#include <sstream>

#include "art/ArtCatalogue.h"
#include "art/paint/ArtCache.h"
#include "art/sound/SoundBank.h"

namespace bh::bake {

namespace {

constexpr const char* kStartHeading = "[start]";
constexpr const char* kRestHeading = "[rest]";

bool draw(const std::vector<std::string>& requests, std::string* error) {
  for (const std::string& request : requests) {
    std::string why;
    if (!content::drawArtRequest(request, &why)) {
      if (error) *error = "bake: " + why;
      return false;
    }
  }
  return true;
}

}  // namespace

bool readBakeList(const std::string& path, BakeList* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "bake: cannot read the list " + path;
    return false;
  }
  *out = {};
  std::vector<std::string>* part = nullptr;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line == kStartHeading || line == kRestHeading) {
      part = line == kStartHeading ? &out->start : &out->rest;
      continue;
    }
    if (!part) {
      if (error) *error = path + ":" + std::to_string(number) + ": a request before " + kStartHeading + " or " + kRestHeading;
      return false;
    }
    part->push_back(line);
  }
  return true;
}

std::string bakeListText(const BakeList& list) {
  std::ostringstream out;
  out << "# The art the game's scenes ask for at the default window, one request a line: a family\n"
         "# of the art's catalogue, then the parts its key is made of (\"-\" for an option left out).\n"
         "# The start is what the title's first frame draws; the rest, what a short tour of the map\n"
         "# and a level draws. Made by `make bake-list` from that tour; do not edit.\n";
  out << kStartHeading << "\n";
  for (const std::string& r : list.start) out << r << "\n";
  out << kRestHeading << "\n";
  for (const std::string& r : list.rest) out << r << "\n";
  return out.str();
}

bool bakeArt(const BakeList& list, GameBake* out, std::string* error) {
  if (!draw(list.start, error)) return false;
  std::vector<std::shared_ptr<const AudioClip>> sounds = bankClips(soundBank());
  out->start = {.art = content::ArtCache::game().kept(), .sounds = sounds};
  if (!draw(list.rest, error)) return false;
  out->all = {.art = content::ArtCache::game().kept(), .sounds = std::move(sounds)};
  return true;
}

}  // namespace bh::bake
