#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameSpace.h"

namespace bh {

class LayerCache;
class SdlCopies;
class SdlPictures;
class SdlTexts;
struct SdlCanvas;

/// Composes a frame's draw list on the output as the layer cache planned it: the settled
/// items kept drawn in a layer texture of the output's size, what moves drawn over it
/// (in software, only in the boxes that changed).
class SdlComposer {
 public:
  using LogFn = std::function<void(const std::string&)>;

  SdlComposer(SdlCanvas& canvas, const SdlPictures& pictures, SdlTexts& texts, SdlCopies& copies)
      : canvas_(canvas), pictures_(pictures), texts_(texts), copies_(copies) {}
  SdlComposer(const SdlComposer&) = delete;
  SdlComposer& operator=(const SdlComposer&) = delete;
  ~SdlComposer();

  /// The layer texture at width × height in the output's format; false, said once
  /// through log, where the renderer cannot draw into textures.
  bool readyLayer(int width, int height, uint32_t format, LayerCache& layers, const LogFn& log);
  /// The frame as planned; without a layer, every item in full. A window is sent only
  /// the boxes that changed (software drawing); null for a surface.
  void compose(const DrawList& list, const FrameSpace& f, LayerCache& layers, bool layered, SDL_Window* window);

 private:
  SDL_Texture* target(SDL_Texture* old, int width, int height, uint32_t format, LayerCache& layers);
  void drawLayer(const DrawList& list, const FrameSpace& f, const LayerCache& layers);
  void drawOver(const DrawList& list, const FrameSpace& f, const LayerCache& layers);
  void drawDamage(const DrawList& list, const FrameSpace& f, const LayerCache& layers, SDL_Window* window);
  void drawBase(const DrawList& list, const FrameSpace& f);
  bool drawBase(const DrawList& list, const FrameSpace& f, const SDL_Rect& box);
  void drawItem(const DrawList& list, const DrawItem& item, const FrameSpace& f, bool settled = false);
  void drawSprite(const DrawItem& item, const FrameSpace& f, bool settled);
  void fillSprite(const DrawItem& item, Color solid, const SDL_FRect& dst, const SDL_FPoint& centre);
  void drawText(const DrawList& list, const DrawItem& item, const FrameSpace& f);
  void drawLine(const DrawList& list, const DrawItem& item, const FrameSpace& f);

  SdlCanvas& canvas_;
  const SdlPictures& pictures_;
  SdlTexts& texts_;
  SdlCopies& copies_;
  // The frame's settled items, drawn once at the output's size; null where the renderer
  // cannot draw into textures (every item is then drawn every frame).
  SDL_Texture* layer_ = nullptr;
  bool layerFailed_ = false;
  std::vector<SDL_Rect> damage_;
};

}  // namespace bh
