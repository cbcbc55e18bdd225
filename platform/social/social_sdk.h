#pragma once
// The social SDK: app events with an optional value to sum and text parameters. The game logs a few
// progress and ad events to it; the desktop stand-in writes them to the analytics event log.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zk::platform {

class SocialSdk {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  // The SDK's standard parameter names.
  static constexpr std::string_view ContentIdParameter = "content_id";
  static constexpr std::string_view DescriptionParameter = "description";
  static constexpr std::string_view SuccessParameter = "success";

  virtual ~SocialSdk() = default;
  virtual void logAppEvent(std::string_view eventName, std::optional<double> valueToSum,
                           const Parameters& parameters) = 0;

  // The process's SDK, or null before one is installed (events are then dropped). Tearing down a world
  // uninstalls it.
  static SocialSdk* current();
  static void setCurrent(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace zk::platform
