#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/render/Image.h"

namespace bh::content {

/// The image drawn once per process under key (art is pure; engines come and go).
template <class Draw>
Image cachedArt(const std::string& key, Draw&& draw) {
  static std::mutex mutex;
  static std::map<std::string, Image> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, draw()).first;
  return it->second;
}

}  // namespace bh::content
