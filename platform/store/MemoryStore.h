#pragma once
#include "platform/store/Store.h"

namespace bh {

/// Store kept in memory only (tests, the simulator's ":memory:").
class MemoryStore : public Store {
 public:
  int getInt(const std::string& key, int def) const override;
  float getFloat(const std::string& key, float def) const override;
  void setInt(const std::string& key, int value) override;
  void setFloat(const std::string& key, float value) override;
  void flush() override { ++flushes_; }
  std::map<std::string, Value> entries() const override { return values_; }
  /// How many times flush was called.
  int flushCount() const { return flushes_; }

 private:
  std::map<std::string, Value> values_;
  int flushes_ = 0;
};

}  // namespace bh
