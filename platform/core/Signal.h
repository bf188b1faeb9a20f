#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace bh {

/// News that goes up: the sender emits without knowing who listens. Every connection
/// belongs to a listening object and ends when that object is destroyed.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  /// Calls handler on every later emit, after the handlers connected before it, for as
  /// long as listener lives. Connections of listeners that died go first: a long-lived
  /// signal that seldom emits would otherwise grow with every listener it outlives.
  void connect(const Object& listener, Handler handler) {
    sweep();
    slots_.push_back(std::make_shared<Slot>(Slot{listener.life(), &listener, std::move(handler)}));
  }

  /// Ends every connection of listener; safe from inside a handler of this signal.
  void disconnect(const Object& listener) {
    for (const std::shared_ptr<Slot>& slot : slots_)
      if (slot->listener == &listener) slot->connected = false;
    sweep();
  }

  /// Calls the live handlers in connection order. A handler connected during the emit
  /// first hears the next one; one disconnected during it is not called any more.
  void emit(const Args&... args) {
    ++emitting_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      // Held by value: a handler may connect and grow the list while it runs.
      std::shared_ptr<Slot> slot = slots_[i];
      if (slot->live()) slot->handler(args...);
    }
    --emitting_;
    sweep();
  }

 private:
  struct Slot {
    LifeHandle life;
    const Object* listener;
    Handler handler;
    bool connected = true;
    bool live() const { return connected && life->alive; }
  };

  // Ended connections leave the list only once no emit walks it.
  void sweep() {
    if (emitting_ == 0) std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live(); });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  int emitting_ = 0;
};

}  // namespace bh
