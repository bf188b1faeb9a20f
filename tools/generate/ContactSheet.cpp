#include "tools/generate/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/Image.h"

namespace bh::generate {

namespace {

// The board's band of a 270 × 480 screenshot: under the score bar, above the gun.
constexpr int kShotWidth = 270, kBandTop = 28, kBandHeight = 300;
constexpr int kTileWidth = 135, kTileHeight = 150, kGap = 4, kPerRow = 10;

Image readShot(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(kShotWidth) * kBandHeight * 4, 0);
  if (rgba->w == kShotWidth && rgba->h >= kBandTop + kBandHeight) {
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < kBandHeight; ++y)
      std::copy_n(pixels + static_cast<size_t>(y + kBandTop) * static_cast<size_t>(rgba->pitch), kShotWidth * 4,
                  bytes.begin() + static_cast<std::ptrdiff_t>(y) * kShotWidth * 4);
  }
  SDL_FreeSurface(rgba);
  return Image(kShotWidth, kBandHeight, std::move(bytes)).resized(kTileWidth, kTileHeight);
}

}  // namespace

bool writeContactSheet(const std::string& shotsDir, const std::vector<int32_t>& levels, const std::string& out,
                       std::string* error) {
  int32_t last = levels.empty() ? 1 : *std::max_element(levels.begin(), levels.end());
  int rows = (last + kPerRow - 1) / kPerRow;
  Image sheet(kPerRow * (kTileWidth + kGap) + kGap, rows * (kTileHeight + kGap) + kGap);
  sheet.clear(hexColor(0x202028));
  for (int32_t level : levels) {
    Image tile = readShot((std::filesystem::path(shotsDir) / (std::to_string(level) + ".png")).string());
    if (tile.empty()) continue;
    int place = level - 1;
    sheet.draw(tile, kGap + (place % kPerRow) * (kTileWidth + kGap), kGap + (place / kPerRow) * (kTileHeight + kGap));
  }
  return sheet.savePng(out, error);
}

}  // namespace bh::generate
