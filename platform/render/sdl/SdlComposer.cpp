#include "platform/render/sdl/SdlComposer.h"

#include <cmath>
#include <optional>
#include <span>

#include "platform/render/LayerCache.h"
#include "platform/render/sdl/SdlCanvas.h"
#include "platform/render/sdl/SdlCopies.h"
#include "platform/render/sdl/SdlPictures.h"
#include "platform/render/sdl/SdlTexts.h"

namespace bh {

namespace {
using Frame = FrameSpace;

SDL_Rect viewportOf(const DrawList& list, const Frame& f) {
  return {static_cast<int>(std::lround(f.box.offset.x)), static_cast<int>(std::lround(f.box.offset.y)),
          static_cast<int>(std::lround(list.screenSize.x * f.box.scale)),
          static_cast<int>(std::lround(list.screenSize.y * f.box.scale))};
}

// The layer was drawn anew from nothing: a new scene, or an output resized or uncovered.
bool rebuiltWhole(const LayerCache& layers, Vec2 output) {
  const std::vector<Rect>& boxes = layers.rebuilt();
  return layers.rebuild() && boxes.size() == 1 && boxes[0].min == Vec2{} && boxes[0].max == output;
}

// An outline or shadow fades with its text.
Color withAlphaOf(Color c, Color text) { return {c.r, c.g, c.b, c.a * text.a}; }
}  // namespace

SdlComposer::~SdlComposer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

// A texture to draw into of the output's own format, so copying it out is a plain copy;
// the old one when it already has the size.
SDL_Texture* SdlComposer::target(SDL_Texture* old, int width, int height, uint32_t format, LayerCache& layers) {
  int w = 0, h = 0;
  if (old && SDL_QueryTexture(old, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return old;
  if (old) SDL_DestroyTexture(old);
  SDL_Texture* t = SDL_CreateTexture(canvas_.renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // What a new texture holds is undefined.
  layers.invalidate();
  return t;
}

bool SdlComposer::readyLayer(int width, int height, uint32_t format, LayerCache& layers, const LogFn& log) {
  if (layerFailed_ || width <= 0 || height <= 0) return false;
  layer_ = target(layer_, width, height, format, layers);
  if (layer_) return true;
  layerFailed_ = true;
  log(std::string("render: cannot compose frames in textures (") + SDL_GetError() +
      (canvas_.software ? "); nothing is shown" : "); every frame is drawn in full"));
  return false;
}

void SdlComposer::compose(const DrawList& list, const Frame& f, LayerCache& layers, bool layered,
                          SDL_Window* window) {
  if (!layered) {
    drawBase(list, f);
    for (const DrawItem& item : list.items) drawItem(list, item, f);
    canvas_.endFrame();
    return;
  }
  if (layers.rebuild()) drawLayer(list, f, layers);
  if (canvas_.software) drawDamage(list, f, layers, window);
  else drawOver(list, f, layers);
  if (rebuiltWhole(layers, canvas_.outputSize())) copies_.dropStretchedNotDrawnNow();
  canvas_.endFrame();
}

// Only where items joined or left the layer: its base and the layer's items there.
void SdlComposer::drawLayer(const DrawList& list, const Frame& f, const LayerCache& layers) {
  SDL_SetRenderTarget(canvas_.renderer, layer_);
  for (const Rect& box : layers.rebuilt()) {
    SDL_Rect r = pixelBox(box);
    if (!drawBase(list, f, r)) continue;
    for (size_t i = 0; i < list.items.size(); ++i)
      if (layers.inLayer(i) && layers.bounds(i).overlaps(box)) drawItem(list, list.items[i], f, true);
  }
  SDL_SetRenderTarget(canvas_.renderer, nullptr);
}

// The whole frame: the layer, then what moves over it.
void SdlComposer::drawOver(const DrawList& list, const Frame& f, const LayerCache& layers) {
  SDL_RenderSetClipRect(canvas_.renderer, nullptr);
  SDL_RenderCopy(canvas_.renderer, layer_, nullptr, nullptr);
  SDL_Rect viewport = viewportOf(list, f);
  SDL_RenderSetClipRect(canvas_.renderer, &viewport);
  for (size_t i = 0; i < list.items.size(); ++i)
    if (!layers.inLayer(i)) drawItem(list, list.items[i], f, layers.settled(i));
}

// Only the boxes that changed: recomposed from the layer and what moves there (and sent,
// for a window).
void SdlComposer::drawDamage(const DrawList& list, const Frame& f, const LayerCache& layers, SDL_Window* window) {
  SDL_Renderer* renderer = canvas_.renderer;
  SDL_Rect viewport = viewportOf(list, f);
  damage_.clear();
  for (const Rect& box : layers.damage()) {
    SDL_Rect r = pixelBox(box);
    damage_.push_back(r);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, layer_, &r, &r);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&r, &viewport, &clip)) continue;
    SDL_RenderSetClipRect(renderer, &clip);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (!layers.inLayer(i) && layers.bounds(i).overlaps(box)) drawItem(list, list.items[i], f, layers.settled(i));
  }
  SDL_RenderFlush(renderer);
  if (window) SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size()));
}

void SdlComposer::drawBase(const DrawList& list, const Frame& f) {
  SDL_Rect all{0, 0, 0, 0};
  SDL_GetRendererOutputSize(canvas_.renderer, &all.w, &all.h);
  drawBase(list, f, all);
}

// Black bars and the camera's background within the box; the drawing that follows is
// clipped to where the box meets the view. False where they do not meet.
bool SdlComposer::drawBase(const DrawList& list, const Frame& f, const SDL_Rect& box) {
  SDL_Renderer* renderer = canvas_.renderer;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_Rect viewport = viewportOf(list, f), clip;
  if (!SDL_IntersectRect(&box, &viewport, &clip)) return false;
  Color bg = list.view.background;
  SDL_SetRenderDrawColor(renderer, channelByte(bg.r), channelByte(bg.g), channelByte(bg.b), 255);
  SDL_RenderFillRect(renderer, &clip);
  SDL_RenderSetClipRect(renderer, &clip);
  return true;
}

void SdlComposer::drawItem(const DrawList& list, const DrawItem& item, const Frame& f, bool settled) {
  switch (item.kind) {
    case DrawItem::Kind::Sprite: drawSprite(item, f, settled); break;
    case DrawItem::Kind::Text: drawText(list, item, f); break;
    case DrawItem::Kind::Line: drawLine(list, item, f); break;
  }
}

void SdlComposer::drawSprite(const DrawItem& item, const Frame& f, bool settled) {
  const SdlPictures::Picture* picture = pictures_.find(item.texture);
  if (!picture) return;
  float unit = f.unit(item);
  float w = item.size.x * unit, h = item.size.y * unit;
  Vec2 at = f.toWindow(item, item.position);
  // The picture's seen part, where it lies in the sprite's box (mirrored with it), and the
  // pivot from that part's corner.
  const SDL_FRect& part = picture->part;
  float left = item.flipX ? 1 - part.x - part.w : part.x, top = item.flipY ? 1 - part.y - part.h : part.y;
  SDL_FPoint centre{(item.pivot.x - left) * w, (1 - item.pivot.y - top) * h};
  SDL_FRect dst{at.x - centre.x, at.y - centre.y, part.w * w, part.h * h};
  if (picture->solid) return fillSprite(item, *picture->solid, dst, centre);
  int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  // Turns are drawn to the whole degree, so a sway of less than half a degree is none.
  bool plain = canvas_.software && std::lround(item.rotation) % 360 == 0 && flip == SDL_FLIP_NONE;
  if (plain) copies_.drawStretched(item.texture, dst, item.color, settled);
  else if (!canvas_.software || !copies_.drawTurned(item.texture, dst, centre, item.rotation, flip, item.color))
    canvas_.copy(picture->texture, dst, item.rotation, centre, flip, item.color);
}

// A box of one colour, turned about the pivot as the sprite would be.
void SdlComposer::fillSprite(const DrawItem& item, Color solid, const SDL_FRect& dst, const SDL_FPoint& centre) {
  Color c{solid.r * item.color.r, solid.g * item.color.g, solid.b * item.color.b, solid.a * item.color.a};
  if (item.rotation != 0) return canvas_.quad(nullptr, turnedCorners(dst, centre, item.rotation), SDL_FLIP_NONE, c);
  SDL_SetRenderDrawBlendMode(canvas_.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(canvas_.renderer, channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a));
  SDL_RenderFillRectF(canvas_.renderer, &dst);
}

void SdlComposer::drawText(const DrawList& list, const DrawItem& item, const Frame& f) {
  int px = static_cast<int>(std::lround(item.extent * f.unit(item)));
  if (px < SdlTexts::kSmallestPx || px > SdlTexts::kLargestPx) return;
  const SdlTexts::Text* t = texts_.fitted(list.text(item), item, px, item.maxWidth * f.unit(item));
  if (!t) return;
  Vec2 at = f.toWindow(item, item.position);
  float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  float left = item.align == TextAlignment::Left ? 0 : item.align == TextAlignment::Right ? w : w * 0.5f;
  // The anchor is the middle of the capitals, not of the line box.
  float top = static_cast<float>(t->ascent) - static_cast<float>(t->capHeight) * 0.5f;
  // Every layer turns about the anchor; the shadow falls the same way whatever the turn.
  auto layer = [&](SDL_Texture* tex, float grow, Vec2 shift, Color c) {
    SDL_FPoint centre{left + grow, top + grow};
    SDL_FRect dst{at.x - centre.x + shift.x, at.y - centre.y + shift.y, w + 2 * grow, h + 2 * grow};
    canvas_.copy(tex, dst, item.rotation, centre, SDL_FLIP_NONE, c);
  };
  const TextLook& look = item.look;
  float outline = static_cast<float>(t->face.outline);
  SDL_Texture* shape = t->silhouette ? t->silhouette : t->fill;
  float em = static_cast<float>(t->face.px);
  if (look.shadowOffset != Vec2{} && look.shadowColor.a > 0)
    layer(shape, outline, {look.shadowOffset.x * em, -look.shadowOffset.y * em}, withAlphaOf(look.shadowColor, item.color));
  if (t->silhouette) layer(t->silhouette, outline, {}, withAlphaOf(look.outlineColor, item.color));
  layer(t->fill, 0, {}, item.color);
}

void SdlComposer::drawLine(const DrawList& list, const DrawItem& item, const Frame& f) {
  std::span<const Vec2> pts = list.points(item);
  float half = item.extent * f.unit(item) * 0.5f;
  SDL_Color c{channelByte(item.color.r), channelByte(item.color.g), channelByte(item.color.b),
              channelByte(item.color.a)};
  std::vector<SDL_Vertex>& vertices = canvas_.vertices;
  vertices.clear();
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = f.toWindow(item, pts[i - 1]), b = f.toWindow(item, pts[i]);
    Vec2 d = (b - a).normalized();
    if (d == Vec2{}) continue;
    Vec2 n{-d.y * half, d.x * half};
    Vec2 quad[6] = {a + n, b + n, b - n, a + n, b - n, a - n};
    for (Vec2 q : quad) vertices.push_back({{q.x, q.y}, c, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(canvas_.renderer, SDL_BLENDMODE_BLEND);
  if (!vertices.empty())
    SDL_RenderGeometry(canvas_.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace bh
