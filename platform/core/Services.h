#pragma once
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace bh {

/// The single instances of one engine, one per type: the managers that live for the
/// whole run and each scene's own controllers. An entry lapses when its object is
/// destroyed, so a scene's controller goes with its scene; nothing outlives the engine.
class Services {
 public:
  explicit Services(Engine& engine) : engine_(engine) {}

  /// Makes c the T of this engine, unless a live T is there already: then c's object is
  /// destroyed (the first one stays) and the answer is false.
  template <class T>
  bool claim(T* c) {
    return claim(typeid(T), c);
  }
  /// The T of this engine. A missing one is a programmer's error: asserts in debug
  /// builds; in release logs once per type and returns nullptr.
  template <class T>
  T* get() {
    if (Component* c = find(typeid(T))) return static_cast<T*>(c);
    reportMissing(typeid(T));
    return nullptr;
  }
  /// The T of this engine, or nullptr, for callers that do without it.
  template <class T>
  T* maybe() const {
    return static_cast<T*>(find(typeid(T)));
  }

 private:
  bool claim(std::type_index type, Component* c);
  Component* find(std::type_index type) const;
  void reportMissing(std::type_index type);

  Engine& engine_;
  std::unordered_map<std::type_index, Ref<Component>> entries_;
  std::unordered_set<std::type_index> reported_;
};

/// The current engine's T; see Services::get.
template <class T>
T* service() {
  return engine().services().get<T>();
}

/// The current engine's T, or nullptr where a scene may lack it.
template <class T>
T* maybeService() {
  return engine().services().maybe<T>();
}

}  // namespace bh
