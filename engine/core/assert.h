#pragma once
// Programming errors, as opposed to bad data: ZK_ASSERT(cond, "what the caller did wrong and how to fix it").
// On in debug and sanitizer builds, compiled out where NDEBUG is set (release); the CMake option ZK_ASSERTS
// forces them either way. Bad data never asserts: it is logged and falls back.
namespace zk {

struct AssertFailure {
  const char* condition;
  const char* message;
  const char* file;
  int line;
};

// The default handler writes the failure to stderr and aborts. Returns the previous handler; null restores
// the default. A handler that returns lets the caller go on past the failed check.
using AssertHandler = void (*)(const AssertFailure&);
AssertHandler setAssertHandler(AssertHandler handler);

void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace zk

#ifndef ZK_ASSERTS
#ifdef NDEBUG
#define ZK_ASSERTS 0
#else
#define ZK_ASSERTS 1
#endif
#endif

namespace zk {
inline constexpr bool kAssertsEnabled = ZK_ASSERTS != 0;
}

#if ZK_ASSERTS
#define ZK_ASSERT(cond, message) \
  (static_cast<bool>(cond) ? static_cast<void>(0) : ::zk::assertFailed(#cond, message, __FILE__, __LINE__))
#else
// Unevaluated, so the condition costs nothing and its variables still count as used.
#define ZK_ASSERT(cond, message) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
