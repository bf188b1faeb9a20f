#pragma once
// The one place that names the coroutine header: older toolchains only have the
// experimental one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bh::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bh::coro
#else
#include <experimental/coroutine>
namespace bh::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bh::coro
#endif
