// Bakes the game's art and sounds into the build's assets, so the game starts without
// drawing or synthesising them: bubblehatch-bake BAKE_LIST BAKED_DIR. BAKED_DIR gets the
// whole list's art; its start folder the start's, the part a page downloads before it starts.
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/bake/Bake.h"

namespace {

bool write(const std::string& dir, const bh::content::BakedContent& content, std::string* error) {
  if (!bh::content::BakedPack::write(dir, bh::content::bakedCodeStamp(), content, error)) return false;
  std::cout << "bake: " << content.art.size() << " images and " << content.sounds.size() << " clips into " << dir
            << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bubblehatch-bake BAKE_LIST BAKED_DIR\n";
    return 2;
  }
  bh::bake::BakeList list;
  bh::bake::GameBake bake;
  std::string error, start = (std::filesystem::path(argv[2]) / bh::content::BakedPack::kStartFolder).string();
  if (!bh::bake::readBakeList(argv[1], &list, &error) || !bh::bake::bakeArt(list, &bake, &error) ||
      !write(argv[2], bake.all, &error) ||
      !write(start, bake.start, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
