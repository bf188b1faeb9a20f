#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace bh {

class Engine;

/// Which per-frame hooks a component class overrides; lets the engine skip the rest.
enum ComponentHooks : uint8_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
  kHookTap = 8
};

/// A key unique to each component class, cheaper to compare than a dynamic_cast.
template <class T>
const void* componentKey() {
  static const char key = 0;
  return &key;
}

template <class T>
constexpr uint8_t componentHooks() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onTap), void (Component::*)()>) h |= kHookTap;
  return h;
}

/// A scene object: name, tag, layer, active flag, transform and components.
/// Create through Engine::createObject or instantiate; destroy through Engine::destroy.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics and camera layer index (Layers::nameToLayer).
  int layer = 0;
  Transform transform;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activation raises awake (first time) and onEnable; deactivation raises onDisable and
  /// stops the sequences of every component below.
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }
  /// True once destroy has been asked for; the object lives until the end of the frame.
  bool destroying() const { return destroying_; }
  /// Marks a root object to survive scene loads.
  void keepAcrossScenes();
  bool keptAcrossScenes() const { return keep_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), componentHooks<T>(), componentKey<T>());
    return raw;
  }
  template <class T>
  T* getComponent() const {
    // Exact class first: most lookups name the class they added.
    for (auto& c : components_)
      if (c->typeKey_ == componentKey<T>()) return static_cast<T*>(c.get());
    if constexpr (!std::is_final_v<T>)
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The component as a T, or nullptr. A final class is known by its key alone, which
  /// spares the searches over every object a dynamic_cast per component.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T>) return c->typeKey_ == componentKey<T>() ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
  }
  /// First T on this object or below it, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (GameObject* child : transform.children())
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Engine& engine() const { return engine_; }
  /// Some active, enabled component of this object reacts to taps.
  bool handlesTaps() const;

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : transform.children()) child->collect<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c, uint8_t hooks, const void* typeKey);
  void markDeadWithComponents();
  void hierarchyActivityMayHaveChanged(bool wasActive);

  Engine& engine_;
  bool active_ = true;
  bool destroying_ = false;
  bool keep_ = false;
  bool live_ = false;  // awake has been raised for what is active
  size_t storeIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace bh
