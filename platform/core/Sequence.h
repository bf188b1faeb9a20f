#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace bh {

/// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;     // game time, seconds
  uint64_t frame = 0;   // frame in which the wait began
  std::function<bool()> predicate;
};

/// A routine that runs across frames (a C++20 coroutine). Calling a Sequence function
/// runs it at once up to its first wait; hand it to Component::startSequence to keep it
/// going, or co_await it from another sequence to wait for its end.
class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    coro::coroutine_handle<promise_type> child;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a sequence suspends the caller until the awaited one has finished.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Handle parent) {
    parent.promise().wait = SequenceWait{};
    parent.promise().wait.kind = SequenceWait::Kind::Child;
    parent.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Awaitable that records a wait in the suspended sequence.
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Resumes in the first frame whose game time is at least now + seconds (never this frame).
WaitAwaiter waitSeconds(float seconds);
/// Resumes in the next frame, after the updates.
WaitAwaiter nextFrame();
/// Resumes after this frame has been rendered.
WaitAwaiter endOfFrame();
/// Resumes in the first later frame in which the predicate holds.
WaitAwaiter waitUntil(std::function<bool()> predicate);

/// Where in the frame sequences are being resumed.
enum class SequenceStage { Update, EndOfFrame };

/// Resumes h if what it waits for has come; true when it has finished.
bool pollSequence(Sequence::Handle h, SequenceStage stage, double now, uint64_t frame);

}  // namespace bh
