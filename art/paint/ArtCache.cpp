#include "art/paint/ArtCache.h"

#include "art/paint/BakedAssets.h"

namespace bh::content {

ArtCache& ArtCache::game() {
  static ArtCache cache;
  return cache;
}

std::optional<Image> ArtCache::find(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = images_.find(key); it != images_.end()) return it->second;
  // Baked art is read again when asked again, not kept: once uploaded, a second copy of
  // its pixels here would only weigh on memory.
  if (!baked_) return std::nullopt;
  return baked_->art(key);
}

Image ArtCache::keep(const std::string& key, Image image) {
  // Hashed once here, the copies handed out skip hashing for the texture cache.
  image.contentHash();
  std::lock_guard<std::mutex> lock(mutex_);
  return images_.emplace(key, std::move(image)).first->second;
}

std::map<std::string, Image> ArtCache::kept() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return images_;
}

void ArtCache::useBaked(std::shared_ptr<BakedPack> pack) {
  std::lock_guard<std::mutex> lock(mutex_);
  baked_ = std::move(pack);
}

}  // namespace bh::content
