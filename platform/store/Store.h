#pragma once
#include <map>
#include <string>
#include <variant>

namespace bh {

/// Persistent key-value store of 32-bit integers and floats. Writes are visible to reads
/// at once and become durable on flush.
class Store {
 public:
  using Value = std::variant<int, float>;
  virtual ~Store() = default;
  /// The stored integer, or def when the key is absent or holds a float.
  virtual int getInt(const std::string& key, int def) const = 0;
  /// The stored float, or def when the key is absent or holds an integer.
  virtual float getFloat(const std::string& key, float def) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  /// Commits every pending write to durable storage, all or nothing.
  virtual void flush() = 0;
  /// Every key present, with its value (pending writes included).
  virtual std::map<std::string, Value> entries() const = 0;
};

}  // namespace bh
