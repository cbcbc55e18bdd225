// Feeds arbitrary text to the SDK facade as the native side would send it: "CallbackName\nargument" is
// dispatched like a native callback (every event has a subscriber, so every payload is parsed), and the
// argument is also the native answer to each query whose text the facade converts (numbers, flags, a JSON
// object). A payload that does not parse is logged and dropped; a crash, a hang or an exception that
// escapes is a bug.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/publisher_sdk/firebase_remote_config_helper.h"
#include "game/publisher_sdk/kovix_callbacks.h"
#include "game/publisher_sdk/kovix_native_implementation.h"
#include "platform/publisher_sdk/native_sdk.h"

namespace {

// Answers every call with the text of the current input.
class EchoSdk : public zk::platform::NativeSdk {
 public:
  std::string answer;
  std::optional<std::string> call(std::string_view, std::span<const zk::platform::NativeArg>) override {
    return answer;
  }
  void setMessageReceiver(MessageReceiver) override {}
  void pump(float) override {}
};

struct Harness {
  std::shared_ptr<EchoSdk> sdk = std::make_shared<EchoSdk>();
  KovixSDK::KovixNativeImplementation kovix{sdk};
  std::vector<zk::rx::Subscription> subscriptions;

  template <class T>
  void listen(zk::rx::Subject<T>& event) {
    subscriptions.push_back(event.subscribe([](const T&) {}));
  }

  Harness() {
    listen(kovix.OnAdAvailable);
    listen(kovix.OnAdNotAvailable);
    listen(kovix.OnAdStarted);
    listen(kovix.OnAdFinished);
    listen(kovix.OnServerTimeRequestSuccess);
    listen(kovix.OnServerTimeRequestFailed);
    listen(kovix.OnFirebaseRemoteConfigUpdated);
    listen(kovix.OnConfigUpdated);
    listen(kovix.OnPrivacyPolicyStatus);
    listen(kovix.OnNotificationRewardReceived);
    for (std::string_view name : KovixSDK::kKovixCallbackNames)
      if (auto* raw = kovix.RawEvent(name)) listen(*raw);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zk::log::setLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t nl = text.find('\n');
  const std::string_view name = text.substr(0, nl);
  const std::string_view argument = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);

  h.kovix.DispatchCallback(name, argument);

  h.sdk->answer = std::string(argument);
  (void)h.kovix.GetPrivValue();
  (void)h.kovix.IsLoggedIn();
  KovixSDK::FirebaseRemoteConfigHelper remote = h.kovix.GetFirebaseRemoteConfig();
  (void)remote.GetBoolean("key");
  (void)remote.GetDouble("key");
  (void)remote.GetLong("key");
  (void)remote.GetDictionary("key");
  return 0;
}
