/*
 * Runs the renderer's queued drawing, picks the caller's surface or a pixel copy read back from
 * the renderer, and encodes it as PNG.
 */
#include "platform/render/sdl/SdlScreenshot.h"

#include <SDL_image.h>

namespace bh {

bool saveFrame(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path, std::string* error) {
  // SDL batches draw calls; without the flush a surface read directly could lack the latest ones.
  SDL_RenderFlush(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* shot = surface;
  bool own = false;
  if (!shot) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    own = shot != nullptr;
    if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  if (!shot) {
    if (error) *error = std::string("render: cannot read the frame for ") + path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(shot, path.c_str());
  // Only the copy made here is freed; a surface passed in stays the caller's.
  if (own) SDL_FreeSurface(shot);
  if (rc != 0) {
    if (error) *error = "render: cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace bh
