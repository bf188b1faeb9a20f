#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace bh {

/// A colour channel, 0 to 1, as SDL takes it.
uint8_t channelByte(float v);
/// The whole pixels a box touches.
SDL_Rect pixelBox(const Rect& box);
/// A box with its edges on the nearest whole pixels.
SDL_Rect nearestPixels(const Rect& box);
/// The corners of a box turned about a point of it (window pixels, y down) by degrees
/// counter-clockwise on screen, clockwise from its top-left.
std::array<Vec2, 4> turnedCorners(const SDL_FRect& box, SDL_FPoint centre, float degrees);
void tint(SDL_Texture* t, Color c);

/// The renderer every part of the SDL back end draws with, and the ways of putting a
/// texture on it that they share.
struct SdlCanvas {
  SDL_Renderer* renderer = nullptr;
  // Software drawing: frames are composed straight in the window's surface (or the
  // offscreen one), and only what changed is sent to the window, where SDL's present
  // would send it whole every frame.
  bool software = false;
  // The format pictures are uploaded and copied in.
  uint32_t pictureFormat = SDL_PIXELFORMAT_RGBA32;
  // Frames drawn so far; caches keep what was used lately by it.
  uint64_t frame = 0;
  // Triangles being sent, kept to spare an allocation a draw.
  std::vector<SDL_Vertex> vertices;
  // Where a part of a picture is stretched before it is copied clipped; freed with the
  // frame, as it can be as large as the window.
  SDL_Texture* stretchScratch = nullptr;

  /// The output's size in pixels.
  Vec2 outputSize() const;
  /// The texture over dst (window pixels), turned by degrees about centre (from dst's
  /// corner) and mirrored by flip, tinted.
  void copy(SDL_Texture* t, const SDL_FRect& dst, float degrees, SDL_FPoint centre, int flip, Color c);
  /// The texture stretched over dst as it is tinted, scaling only what the output shows
  /// within the clip.
  void copyShown(SDL_Texture* t, const SDL_FRect& dst);
  /// Where drawing lands: the output, cut by the clip where one is set (window pixels).
  Rect shownBox() const;
  /// Frees what the frame's drawing needed only while it drew.
  void endFrame();
  SDL_Texture* scratchOf(int width, int height);
  void copyStretchedPart(SDL_Texture* t, const SDL_Rect& source, const SDL_Rect& r);
  /// Clears the area of the texture and has draw put the source's pixels there as they
  /// are (not blended over the clear ones), then goes back to drawing where it drew.
  template <class Draw>
  void drawInto(SDL_Texture* t, const SDL_Rect& area, SDL_Texture* source, Draw draw) {
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &area);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    draw();
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, drawingInto);
    SDL_RenderSetClipRect(renderer, SDL_RectEmpty(&clip) ? nullptr : &clip);
  }
  /// The whole texture (or, with none, the colour alone) over the four corners, clockwise
  /// from the top-left, tinted.
  void quad(SDL_Texture* t, const std::array<Vec2, 4>& corners, int flip, Color c);
};

}  // namespace bh
