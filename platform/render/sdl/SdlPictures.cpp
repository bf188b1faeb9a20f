/*
 * Turns RGBA images into blendable, linearly filtered textures and hands out their list index as
 * the id to draw them by. Adding a picture crops its transparent margins, fills the colour of
 * clear pixels beside visible ones, converts to the canvas's pixel order and uploads. Each entry
 * also records whether the cropped image is one flat colour, and where the crop lay in the whole.
 * Entries are only appended here, so an id keeps its meaning until destruction.
 */
#include "platform/render/sdl/SdlPictures.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Image.h"
#include "platform/render/sdl/SdlCanvas.h"

namespace bh {

namespace {
// Transparent pixels take their neighbours' colour so linear filtering leaves no dark fringe.
std::vector<uint8_t> bleedEdges(const Image& image) {
  int w = image.width(), h = image.height();
  std::vector<uint8_t> px(image.pixels(), image.pixels() + static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (p[3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          // Reads the untouched image, not px, so colours filled in earlier do not spread on to
          // further pixels.
          const uint8_t* q = image.pixels() + (static_cast<size_t>(ny) * w + nx) * 4;
          if (q[3] == 0) continue;
          r += q[0], g += q[1], b += q[2], ++n;
        }
      // Alpha stays 0, and a pixel with no visible neighbour keeps its colour. Reds of 200 and 100
      // around it give 150.
      if (n) p[0] = r / n, p[1] = g / n, p[2] = b / n;
    }
  return px;
}

// The one colour of an image whose pixels are all alike (a panel, a dimming, a band).
std::optional<Color> solidColour(const Image& image) {
  const uint8_t* px = image.pixels();
  size_t n = static_cast<size_t>(image.width()) * image.height();
  // Alpha counts too, and a single pixel is solid. The caller must pass at least one pixel.
  for (size_t i = 1; i < n; ++i)
    if (std::memcmp(px, px + i * 4, 4) != 0) return std::nullopt;
  return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// The part of an image that its see-through margins leave, a pixel of them kept for the
// filtering at its edge; the whole image where it has none (or nothing to see).
SDL_Rect seenPart(const Image& image) {
  int w = image.width(), h = image.height(), minX = w, minY = h, maxX = -1, maxY = -1;
  const uint8_t* px = image.pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  if (maxX < 0) return {0, 0, w, h};
  // With columns 10 to 19 visible in a width of 100, this keeps 9 to 20, so 12 columns.
  minX = std::max(0, minX - 1), minY = std::max(0, minY - 1);
  maxX = std::min(w - 1, maxX + 1), maxY = std::min(h - 1, maxY + 1);
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image cropped(const Image& image, const SDL_Rect& part) {
  std::vector<uint8_t> rgba(static_cast<size_t>(part.w) * part.h * 4);
  for (int y = 0; y < part.h; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * part.w * 4],
                image.pixels() + (static_cast<size_t>(part.y + y) * image.width() + part.x) * 4,
                static_cast<size_t>(part.w) * 4);
  return Image(part.w, part.h, std::move(rgba));
}
}  // namespace

SdlPictures::~SdlPictures() {
  // Must run while the renderer still exists, as destroying an SDL renderer frees its textures
  // too.
  for (Picture& p : list_) SDL_DestroyTexture(p.texture);
}

int SdlPictures::add(const Image& whole, std::string* error) {
  if (whole.empty()) return -1;
  SDL_Rect part = seenPart(whole);
  // The part lies inside the whole, so equal sizes also mean a zero offset.
  bool margins = part.w != whole.width() || part.h != whole.height();
  Image seen = margins ? cropped(whole, part) : Image();
  const Image& image = margins ? seen : whole;
  uint32_t format = canvas_.pictureFormat;
  SDL_Texture* t =
      SDL_CreateTexture(canvas_.renderer, format, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!t) {
    if (error) *error = std::string("render: cannot create a texture: ") + SDL_GetError();
    return -1;
  }
  std::vector<uint8_t> px = bleedEdges(image);
  int pitch = image.width() * 4;
  // The buffer size and pitch are reused, so the target format must also take four bytes a pixel.
  if (format != SDL_PIXELFORMAT_RGBA32) {
    std::vector<uint8_t> ordered(px.size());
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, px.data(), pitch, format, ordered.data(),
                      pitch);
    px.swap(ordered);
  }
  SDL_UpdateTexture(t, nullptr, px.data(), pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  float w = static_cast<float>(whole.width()), h = static_cast<float>(whole.height());
  // Shares of the whole image, whatever size it is drawn at: 12 columns from column 9 of 100 give
  // x 0.09 and w 0.12.
  SDL_FRect fraction{static_cast<float>(part.x) / w, static_cast<float>(part.y) / h, static_cast<float>(part.w) / w,
                     static_cast<float>(part.h) / h};
  list_.push_back({t, solidColour(image), fraction});
  return static_cast<int>(list_.size()) - 1;
}

const SdlPictures::Picture* SdlPictures::find(int id) const {
  // The -1 of a failed add gives null here.
  return id >= 0 && id < static_cast<int>(list_.size()) ? &list_[static_cast<size_t>(id)] : nullptr;
}

}  // namespace bh
