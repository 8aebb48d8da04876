#pragma once

// The coroutine library the routines are written against, as Engine::Coro. A standard library
// that ships <coroutine> gives it; one that has only the Coroutines TS (libc++ 13, which the
// browser build compiles with) gives the same names in std::experimental, and the compiler
// accepts those for C++20 coroutines too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coro
#endif
