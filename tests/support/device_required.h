#pragma once
// Tests that need a GL context, a system font or the audio device skip where the machine has none, unless
// ZK_REQUIRE_GL=1 (CI sets it): there a missing device fails the test, so the window, renderer, fonts and
// mixer cannot pass by not running.  Use: if (!window) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context";
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace zk::test_support {

inline bool devicesRequired() {
  const char* v = std::getenv("ZK_REQUIRE_GL");
  return v && std::string_view(v) == "1";
}

inline ::testing::TestPartResult::Type missingDeviceResult() {
  return devicesRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* missingDeviceSummary() {
  return devicesRequired() ? "Failed: ZK_REQUIRE_GL=1 makes a missing device a failure" : "Skipped";
}

}  // namespace zk::test_support

// Ends the test as GTEST_SKIP() or GTEST_FAIL() would, in one statement (safe under an unbraced if).
#define ZK_DEVICE_MISSING()                                                                               \
  return ::testing::internal::AssertHelper(::zk::test_support::missingDeviceResult(), __FILE__, __LINE__, \
                                           ::zk::test_support::missingDeviceSummary()) = ::testing::Message()
