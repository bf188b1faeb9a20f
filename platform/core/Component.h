#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class Collider;
class Engine;
class GameObject;
class Transform;

using SequenceId = uint64_t;

/// A behaviour attached to a GameObject. The engine calls the hooks at fixed moments
/// of the frame (see Engine::frame).
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling raises onEnable/onDisable when the object is active.
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Lower runs earlier within each frame step; ties keep creation order.
  virtual int executionOrder() const { return 0; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  /// A trigger contact began with other (dispatched after the physics step).
  virtual void onTriggerEnter(Collider& other) {}
  /// A solid contact began with other (dispatched after the physics step).
  virtual void onCollisionEnter(Collider& other) {}
  /// The primary touch pressed on a collider of this object.
  virtual void onTap() {}
  /// Every renderer of the object left every camera's view.
  virtual void onBecameInvisible() {}
  virtual void onBecameVisible() {}

  /// Keeps a sequence running on this component; it stops when the object is destroyed
  /// or deactivated, or on stopAllSequences. A finished sequence is dropped (returns 0).
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  /// Calls the method registered under name after delay seconds of game time; dropped
  /// when the object is gone by then.
  void invoke(const std::string& method, float delaySeconds);
  void cancelInvoke(const std::string& method);
  bool isInvoking(const std::string& method) const;
  /// Runs a registered method now; false when no method has that name.
  bool callMethod(const std::string& method);

 protected:
  /// Makes a method callable by name (delayed calls, animation events, buttons).
  void registerMethod(const std::string& name, std::function<void()> fn);

 private:
  friend class Engine;
  friend class GameObject;
  using Object::markDead;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableRaised_ = false;
  uint8_t hooks_ = 0;
  const void* typeKey_ = nullptr;
  std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace bh
