#pragma once
// The desktop SDK behind a recording fake: every call is recorded as FakeNativeSdk records it, and
// answered, callbacks included, as the desktop SDK answers it.
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/fake_native_sdk.h"

namespace zk::testing {

class RecordedDesktopSdk : public platform::FakeNativeSdk {
 public:
  explicit RecordedDesktopSdk(platform::DesktopNativeSdkOptions options) : desktop_(std::move(options)) {
    setResponder([this](std::string_view method, std::span<const platform::NativeArg> args) {
      return desktop_.call(method, args);
    });
  }
  void setMessageReceiver(MessageReceiver receiver) override { desktop_.setMessageReceiver(std::move(receiver)); }
  void pump(float realDeltaSeconds) override { desktop_.pump(realDeltaSeconds); }

 private:
  platform::DesktopNativeSdk desktop_;
};

}  // namespace zk::testing
