#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class Image;
struct SdlCanvas;

/// The pictures uploaded to the renderer, by id, each once.
class SdlPictures {
 public:
  // An uploaded image; one of a single colour is drawn as a filled box, which SDL's
  // software renderer fills far faster than it stretches a texture. Only the part its
  // see-through margins leave is uploaded and drawn (`part`, in fractions of the whole).
  struct Picture {
    SDL_Texture* texture;
    std::optional<Color> solid;
    SDL_FRect part;
  };

  explicit SdlPictures(const SdlCanvas& canvas) : canvas_(canvas) {}
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;
  ~SdlPictures();

  /// Uploads the image; its id, or -1 with a "render:" line in error.
  int add(const Image& image, std::string* error);
  /// The picture of an id; null for one never uploaded.
  const Picture* find(int id) const;
  const Picture& operator[](int id) const { return list_[static_cast<size_t>(id)]; }

 private:
  const SdlCanvas& canvas_;
  std::vector<Picture> list_;
};

}  // namespace bh
