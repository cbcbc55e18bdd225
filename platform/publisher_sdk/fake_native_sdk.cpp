/*
 * Records each call with its own copy of the arguments, then answers from the responder or the
 * table of fixed results, and passes callbacks straight to the receiver.
 */
#include "platform/publisher_sdk/fake_native_sdk.h"

#include "engine/core/log.h"

namespace zk::platform {

std::optional<std::string> FakeNativeSdk::call(std::string_view method, std::span<const NativeArg> args) {
  Call c{std::string(method), {}};
  c.args.reserve(args.size());
  for (const NativeArg& a : args) c.args.push_back(own(a));
  // Stored before the responder runs, so a responder that inspects the recorded calls finds the
  // current one last.
  calls_.push_back(std::move(c));
  // An empty answer from the responder falls through to the fixed result.
  if (responder_)
    if (auto r = responder_(method, args)) return r;
  if (auto it = results_.find(method); it != results_.end()) return it->second;
  return std::nullopt;
}

void FakeNativeSdk::send(std::string_view callback, std::string_view argument) {
  if (receiver_)
    receiver_(callback, argument);
  else
    log::get("publisher_sdk")->warn("fake SDK: '{}' sent with no receiver", callback);
}

std::vector<std::string> FakeNativeSdk::callTexts() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(c.text());
  return out;
}

size_t FakeNativeSdk::count(std::string_view method) const {
  size_t n = 0;
  for (const Call& c : calls_)
    if (c.method == method) n++;
  return n;
}

}  // namespace zk::platform
