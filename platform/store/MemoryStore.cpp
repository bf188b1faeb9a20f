/*
 * Keeps ints and floats in one map, so a key holds the type of its last set and the other getter
 * then returns its default.
 */
#include "platform/store/MemoryStore.h"

namespace bh {

int MemoryStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // After setFloat("a", 2), getInt("a", 7) finds the key but gets null here and returns 7.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float MemoryStore::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

void MemoryStore::setInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::setFloat(const std::string& key, float value) { values_[key] = value; }

}  // namespace bh
