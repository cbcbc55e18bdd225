#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace zk {
namespace {

// Straight to stderr: a test's quiet log capture must not swallow the reason for an abort.
void writeAndAbort(const AssertFailure& f) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", f.file, f.line, f.condition, f.message);
  std::fflush(stderr);
  std::abort();
}

AssertHandler gHandler = &writeAndAbort;

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
  AssertHandler before = gHandler;
  gHandler = handler ? handler : &writeAndAbort;
  return before;
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  gHandler(AssertFailure{condition, message, file, line});
}

}  // namespace zk
