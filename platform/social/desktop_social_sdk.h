#pragma once
// The social SDK on a PC: each app event becomes one line of the analytics event log, marked with its
// source so it can be told from the publisher SDK's events:
//   {"event":"level_3_completed","time":...,"params":{"source":"social","valueToSum":null,"parameters":{...}}}
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/publisher_sdk/desktop_event_log.h"
#include "platform/social/social_sdk.h"

namespace zk::platform {

class DesktopSocialSdk : public SocialSdk {
 public:
  static constexpr std::string_view Source = "social";

  // `now` gives Unix milliseconds; the system clock when empty.
  explicit DesktopSocialSdk(std::filesystem::path eventLogFile, std::function<int64_t()> now = {});

  void logAppEvent(std::string_view eventName, std::optional<double> valueToSum, const Parameters& parameters) override;

 private:
  DesktopEventLog log_;
  std::function<int64_t()> now_;
};

}  // namespace zk::platform
