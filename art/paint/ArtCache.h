#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace bh::content {

class BakedPack;

/// Every art image of a process under its key: read from the bake each time it is asked
/// for when one is at hand (the bake is where its pixels stay), else drawn once and kept
/// (art is pure; engines come and go).
class ArtCache {
 public:
  /// The game's cache, the one cachedArt uses.
  static ArtCache& game();

  /// The image kept under key, else the baked one, read now and not kept; nullopt when
  /// neither has it.
  std::optional<Image> find(const std::string& key);
  /// Keeps image under key unless one is there already; the one kept.
  Image keep(const std::string& key, Image image);
  /// Every image drawn and kept so far, by key.
  std::map<std::string, Image> kept() const;
  /// Where images not kept yet are looked for before they are drawn.
  void useBaked(std::shared_ptr<BakedPack> pack);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Image> images_;
  std::shared_ptr<BakedPack> baked_;
};

/// The image under key: kept or baked, else drawn now and kept. Two threads may draw the
/// same key at once; the first to finish is kept.
template <class Draw>
Image cachedArt(const std::string& key, Draw&& draw) {
  ArtCache& cache = ArtCache::game();
  if (std::optional<Image> found = cache.find(key)) return *std::move(found);
  return cache.keep(key, draw());
}

}  // namespace bh::content
