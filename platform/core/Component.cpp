/*
 * Gives a component its shortcuts to the engine: sequences and delayed calls are passed on with
 * this component as their owner, and the engine later comes back through callMethod, which looks
 * the name up in methods_. The engine is reached through gameObject_, so these calls need a
 * component that is attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace bh {

Transform& Component::transform() const { return gameObject_->transform; }

Engine& Component::engine() const { return gameObject_->engine(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again must not reach the engine as a change.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  engine().componentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceId Component::startSequence(Sequence sequence) {
  return engine().startSequence(this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) { engine().stopSequence(id); }

void Component::stopAllSequences() { engine().stopSequencesOf(this); }

void Component::invoke(const std::string& method, float delaySeconds) {
  engine().invoke(this, method, delaySeconds);
}

void Component::cancelInvoke(const std::string& method) { engine().cancelInvoke(this, method); }

bool Component::isInvoking(const std::string& method) const {
  return engine().isInvoking(this, method);
}

bool Component::callMethod(const std::string& method) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return false;
  it->second();
  return true;
}

void Component::registerMethod(const std::string& name, std::function<void()> fn) {
  // Registering a name a second time replaces the earlier function.
  methods_[name] = std::move(fn);
}

}  // namespace bh
