/*
 * Holds any JSON value in one struct, whose type tells which field was filled; the other fields
 * keep their defaults.
 */
#pragma once
// A small JSON reader for checking the simulator's dumps in tests.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testjson {

struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool b = false;
  double n = 0;
  std::string s;
  std::vector<Value> a;
  std::map<std::string, Value> o;

  // Throws on an absent key, so a misspelt name in a test cannot pass as an empty value.
  const Value& operator[](const std::string& key) const {
    auto it = o.find(key);
    if (it == o.end()) throw std::runtime_error("no key " + key);
    return it->second;
  }
  const Value& operator[](size_t i) const { return a.at(i); }
  bool has(const std::string& key) const { return o.count(key) != 0; }
  size_t size() const { return type == Type::Array ? a.size() : o.size(); }
  // Drops any fraction.
  int i() const { return static_cast<int>(n); }
  double d() const { return n; }
};

Value parse(const std::string& text);

}  // namespace testjson
