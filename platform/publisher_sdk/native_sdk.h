#pragma once
// The publisher's native SDK as the game's bridge sees it: methods called by name with boxed arguments,
// answering with text or nothing, and callbacks that come back later as messages (a callback name and at
// most one text argument).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/publisher_sdk/native_arg.h"

namespace zk::platform {

class NativeSdk {
 public:
  using MessageReceiver = std::function<void(std::string_view callback, std::string_view argument)>;

  virtual ~NativeSdk() = default;

  // The method's text result; nullopt when it has none, is unknown or failed.
  virtual std::optional<std::string> call(std::string_view method, std::span<const NativeArg> args) = 0;
  virtual void setMessageReceiver(MessageReceiver receiver) = 0;
  // Called once a frame by the main loop with the real frame time: advances the SDK's own timers and
  // delivers the callbacks queued so far, so none arrives inside the call that caused it.
  virtual void pump(float realDeltaSeconds) = 0;
};

}  // namespace zk::platform
