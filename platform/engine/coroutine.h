#pragma once
// The coroutine names in std. A standard library that predates C++20's <coroutine> (the libc++
// of the WebAssembly toolchain) still has them in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
