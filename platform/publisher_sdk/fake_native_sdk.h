#pragma once
// The native SDK for tests: records every call with its arguments, answers with scripted results, and
// lets the test send any callback (delivered at once, as if the pump ran).
#include <functional>
#include <map>
#include <vector>

#include "platform/publisher_sdk/native_sdk.h"

namespace zk::platform {

class FakeNativeSdk : public NativeSdk {
 public:
  struct Call {
    std::string method;
    std::vector<OwnedNativeArg> args;
    std::string text() const { return describeCall(method, args); }
  };
  using Responder = std::function<std::optional<std::string>(std::string_view method, std::span<const NativeArg>)>;

  std::optional<std::string> call(std::string_view method, std::span<const NativeArg> args) override;
  void setMessageReceiver(MessageReceiver receiver) override { receiver_ = std::move(receiver); }
  void pump(float) override { pumps_++; }

  // The answer of a method (nullopt: none). A responder, when set, is asked first.
  void setResult(std::string method, std::optional<std::string> result) { results_[std::move(method)] = result; }
  void setResponder(Responder responder) { responder_ = std::move(responder); }
  // Delivers a callback to the receiver now.
  void send(std::string_view callback, std::string_view argument = {});

  const std::vector<Call>& calls() const { return calls_; }
  // Every call as text: method("a", 5, true, 7L, null).
  std::vector<std::string> callTexts() const;
  size_t count(std::string_view method) const;
  void clearCalls() { calls_.clear(); }
  int pumps() const { return pumps_; }

 private:
  std::vector<Call> calls_;
  std::map<std::string, std::optional<std::string>, std::less<>> results_;
  Responder responder_;
  MessageReceiver receiver_;
  int pumps_ = 0;
};

}  // namespace zk::platform
