#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"

namespace bh {

class SdlPictures;
struct SdlCanvas;

/// Software drawing: pictures kept stretched to the sizes and turned to the angles they
/// are drawn at, so drawing them again is a plain copy, which SDL's software renderer
/// does far faster than it stretches or turns.
class SdlCopies {
 public:
  SdlCopies(SdlCanvas& canvas, const SdlPictures& pictures) : canvas_(canvas), pictures_(pictures) {}
  SdlCopies(const SdlCopies&) = delete;
  SdlCopies& operator=(const SdlCopies&) = delete;
  ~SdlCopies();

  /// The picture over dst (window pixels), unturned, tinted; settled where it is drawn
  /// the same in frames to come.
  void drawStretched(int picture, const SDL_FRect& dst, Color c, bool settled);
  /// The picture turned to a whole degree at a whole size, its middle where the turned
  /// box's middle falls; false where it is too large to turn so, or nothing could be made.
  bool drawTurned(int picture, const SDL_FRect& dst, SDL_FPoint centre, float degrees, int flip, Color c);
  /// Frees the copies not drawn for a while.
  void evictUnused();
  /// Frees the stretched copies not drawn in this frame: after the whole layer was drawn
  /// anew (another scene), what it did not use belongs to what left.
  void dropStretchedNotDrawnNow();
  size_t stretchedCount() const;
  size_t turnedCount() const { return turned_.size(); }

 private:
  // Pictures stretched once to the whole pixels they are drawn at, by picture and size,
  // so drawing them again copies them plainly and gives the same pixels as stretching
  // them. Settled pictures are stretched at once; what moves only at a size asked for in
  // an earlier frame too (a size that changes every frame is drawn stretching), which
  // null marks until then.
  struct Stretched {
    SDL_Texture* texture;
    uint64_t lastFrame;
  };
  // Pictures turned (or mirrored) once at a whole degree and a size in pixels, by
  // picture, size, degree and mirroring, then copied plainly: drawing two textured
  // triangles goes pixel by pixel in SDL's software renderer.
  struct Turned {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUse;
  };
  struct TurnedBox {
    int width, height;
    bool fits() const;
    SDL_FRect inner(int w, int h) const;
  };

  SDL_Texture* stretchedTo(int picture, int width, int height, bool settled);
  void dropStretchedUnusedFor(uint64_t frames);
  static TurnedBox turnedBox(int width, int height, int degrees);
  const Turned* turnedCopy(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  Turned makeTurned(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  SDL_Texture* scratchTurn(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  void drawTurnedPicture(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  void dropLeastUsedTurned();
  template <class Draw>
  SDL_Texture* copyOf(SDL_Texture* source, int width, int height, Draw draw);

  SdlCanvas& canvas_;
  const SdlPictures& pictures_;
  std::unordered_map<uint64_t, Stretched> stretched_;
  std::unordered_map<uint64_t, Turned> turned_;
  size_t turnedBytes_ = 0;
  uint64_t turnedUses_ = 0;
  // Turns asked for and not yet copied, with the last frame each was asked in.
  std::unordered_map<uint64_t, uint64_t> turnsAsked_;
  SDL_Texture* scratch_ = nullptr;
};

}  // namespace bh
