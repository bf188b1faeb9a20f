// Bakes the game's art and sounds into the build's assets, so the game starts without
// drawing or synthesising them: bubblehatch-bake ASSETS_DIR BAKED_DIR.
#include <iostream>
#include <string>

#include "tools/bake/Bake.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bubblehatch-bake ASSETS_DIR BAKED_DIR\n";
    return 2;
  }
  bh::content::BakedContent content;
  std::string error;
  if (!bh::bake::bakeGame(argv[1], &content, &error) ||
      !bh::content::BakedPack::write(argv[2], bh::content::bakedCodeStamp(), content, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "bake: " << content.art.size() << " images and " << content.sounds.size() << " clips into "
            << argv[2] << "\n";
  return 0;
}
