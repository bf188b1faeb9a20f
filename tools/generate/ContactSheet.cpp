/*
 * Cuts the board out of each level's screenshot, halves it and draws it at the level's own place
 * in a grid saved as one PNG.
 */
#include "tools/generate/ContactSheet.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/Image.h"

namespace bh::generate {

namespace {

// The board's band of a 270 × 480 screenshot: under the score bar, above the gun.
constexpr int kShotWidth = 270, kBandTop = 28, kBandHeight = 300;
constexpr int kTileWidth = 135, kTileHeight = 150, kGap = 4, kPerRow = 10;

// A picture of another width, or too short for the band, gives an empty image, which the caller
// skips.
Image readShot(const std::string& path) {
  Image shot = Image::loadPng(path, nullptr);
  if (shot.width() != kShotWidth || shot.height() < kBandTop + kBandHeight) return {};
  // Rows are whole runs of four-byte pixels, so the band starts 28 * 270 * 4 = 30240 bytes in.
  std::vector<uint8_t> bytes(shot.pixels() + static_cast<size_t>(kBandTop) * kShotWidth * 4,
                             shot.pixels() + static_cast<size_t>(kBandTop + kBandHeight) * kShotWidth * 4);
  return Image(kShotWidth, kBandHeight, std::move(bytes)).resized(kTileWidth, kTileHeight);
}

}  // namespace

bool writeContactSheet(const std::string& shotsDir, const std::vector<int32_t>& levels, const std::string& out,
                       std::string* error) {
  // The highest level sets the height, not the count: levels 3 and 25 alone still need three rows.
  int32_t last = levels.empty() ? 1 : *std::max_element(levels.begin(), levels.end());
  int rows = (last + kPerRow - 1) / kPerRow;
  Image sheet(kPerRow * (kTileWidth + kGap) + kGap, rows * (kTileHeight + kGap) + kGap);
  sheet.clear(hexColor(0x202028));
  for (int32_t level : levels) {
    Image tile = readShot((std::filesystem::path(shotsDir) / (std::to_string(level) + ".png")).string());
    if (tile.empty()) continue;
    // Level 12 has place 11, so column 1 of row 1, drawn at x 143 and y 158.
    int place = level - 1;
    sheet.draw(tile, kGap + (place % kPerRow) * (kTileWidth + kGap), kGap + (place / kPerRow) * (kTileHeight + kGap));
  }
  return sheet.savePng(out, error);
}

}  // namespace bh::generate
