#include "platform/render/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/VisiblePart.h"

namespace bh {

uint8_t channelByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

SDL_Rect pixelBox(const Rect& box) {
  int x = static_cast<int>(std::floor(box.min.x)), y = static_cast<int>(std::floor(box.min.y));
  return {x, y, static_cast<int>(std::ceil(box.max.x)) - x, static_cast<int>(std::ceil(box.max.y)) - y};
}

SDL_Rect nearestPixels(const Rect& box) {
  SDL_Rect r{static_cast<int>(std::lround(box.min.x)), static_cast<int>(std::lround(box.min.y)), 0, 0};
  r.w = static_cast<int>(std::lround(box.max.x)) - r.x;
  r.h = static_cast<int>(std::lround(box.max.y)) - r.y;
  return r;
}

std::array<Vec2, 4> turnedCorners(const SDL_FRect& box, SDL_FPoint centre, float degrees) {
  Vec2 pivot{box.x + centre.x, box.y + centre.y};
  std::array<Vec2, 4> corners{Vec2{box.x, box.y}, Vec2{box.x + box.w, box.y}, Vec2{box.x + box.w, box.y + box.h},
                              Vec2{box.x, box.y + box.h}};
  // Window y runs down, so a turn counter-clockwise on screen is a negative angle here.
  for (Vec2& p : corners) p = pivot + rotate(p - pivot, -degrees);
  return corners;
}

void tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, channelByte(c.r), channelByte(c.g), channelByte(c.b));
  SDL_SetTextureAlphaMod(t, channelByte(c.a));
}

Vec2 SdlCanvas::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlCanvas::copy(SDL_Texture* t, const SDL_FRect& dst, float degrees, SDL_FPoint centre, int flip, Color c) {
  if (degrees == 0 && flip == SDL_FLIP_NONE) {
    tint(t, c);
    copyShown(t, dst);
  } else if (software) {
    // SDL's software renderer turns a rotated or flipped copy through scratch images the
    // size of the whole picture, clipped or not; two textured triangles cost only the
    // pixels they cover.
    quad(t, turnedCorners(dst, centre, degrees), flip, c);
  } else {
    tint(t, c);
    SDL_RenderCopyExF(renderer, t, nullptr, &dst, -degrees, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

// SDL scales a picture that crosses the output's edge whole into a scratch image first,
// which for a picture zoomed far past the window is more memory than a phone has; and
// it scales all of it where only a box of it is being drawn again.
void SdlCanvas::copyShown(SDL_Texture* t, const SDL_FRect& dst) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  Rect shown = shownBox();
  bool inside = dst.x >= shown.min.x && dst.y >= shown.min.y && dst.x + dst.w <= shown.max.x && dst.y + dst.h <= shown.max.y;
  // A copy at its own size is clipped exactly and costs only what it covers.
  bool ownSize = std::lround(dst.w) == w && std::lround(dst.h) == h;
  if (inside || ownSize) {
    SDL_RenderCopyF(renderer, t, nullptr, &dst);
    return;
  }
  std::optional<VisiblePart> seen = visiblePart(w, h, {{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}}, shown);
  if (!seen) return;
  SDL_Rect source{seen->x, seen->y, seen->width, seen->height};
  if (software) {
    // The software renderer draws on whole pixels and cuts fractions off.
    SDL_Rect r = nearestPixels(seen->drawn);
    copyStretchedPart(t, source, r);
  } else {
    Vec2 size = seen->drawn.size();
    SDL_FRect part{seen->drawn.min.x, seen->drawn.min.y, size.x, size.y};
    SDL_RenderCopyF(renderer, t, &source, &part);
  }
}

// Stretched whole into the scratch, then copied clipped: SDL rounds the texels of a
// stretch it must clip itself, which leaves a seam where a box of it is drawn again.
void SdlCanvas::copyStretchedPart(SDL_Texture* t, const SDL_Rect& source, const SDL_Rect& r) {
  SDL_Texture* scratch = scratchOf(r.w, r.h);
  if (!scratch) {
    SDL_RenderCopy(renderer, t, &source, &r);
    return;
  }
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_GetTextureColorMod(t, &red, &green, &blue);
  SDL_GetTextureAlphaMod(t, &alpha);
  SDL_Rect area{0, 0, r.w, r.h};
  drawInto(scratch, area, t, [&] {
    tint(t, {1, 1, 1, 1});
    SDL_RenderCopy(renderer, t, &source, &area);
  });
  SDL_SetTextureColorMod(t, red, green, blue);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureColorMod(scratch, red, green, blue);
  SDL_SetTextureAlphaMod(scratch, alpha);
  SDL_RenderCopy(renderer, scratch, &area, &r);
}

// A scratch of at least width × height, grown in steps so a few sizes settle it.
SDL_Texture* SdlCanvas::scratchOf(int width, int height) {
  int w = 0, h = 0;
  if (stretchScratch && SDL_QueryTexture(stretchScratch, nullptr, nullptr, &w, &h) == 0 && w >= width && h >= height)
    return stretchScratch;
  constexpr int kStep = 64;
  w = (std::max(w, width) + kStep - 1) / kStep * kStep, h = (std::max(h, height) + kStep - 1) / kStep * kStep;
  if (stretchScratch) SDL_DestroyTexture(stretchScratch);
  stretchScratch = SDL_CreateTexture(renderer, pictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (stretchScratch) SDL_SetTextureBlendMode(stretchScratch, SDL_BLENDMODE_BLEND);
  return stretchScratch;
}

void SdlCanvas::endFrame() {
  if (stretchScratch) SDL_DestroyTexture(stretchScratch);
  stretchScratch = nullptr;
}

Rect SdlCanvas::shownBox() const {
  Vec2 out = outputSize();
  Rect shown{{0, 0}, out};
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  if (SDL_RectEmpty(&clip)) return shown;
  Vec2 from{static_cast<float>(clip.x), static_cast<float>(clip.y)};
  Vec2 to{static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h)};
  return {{std::max(shown.min.x, from.x), std::max(shown.min.y, from.y)},
          {std::min(shown.max.x, to.x), std::min(shown.max.y, to.y)}};
}

void SdlCanvas::quad(SDL_Texture* t, const std::array<Vec2, 4>& corners, int flip, Color c) {
  float u0 = flip & SDL_FLIP_HORIZONTAL ? 1 : 0, v0 = flip & SDL_FLIP_VERTICAL ? 1 : 0;
  const SDL_FPoint uv[4] = {{u0, v0}, {1 - u0, v0}, {1 - u0, 1 - v0}, {u0, 1 - v0}};
  if (t) tint(t, {1, 1, 1, 1});
  else SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_Color colour{channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)};
  vertices.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({{corners[i].x, corners[i].y}, colour, uv[i]});
  SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace bh
