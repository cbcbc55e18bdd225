/*
 * Turns an app event into a JSON payload with a fixed key order and appends it to the event log,
 * stamped with the time from now_.
 */
#include "platform/social/desktop_social_sdk.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"

namespace zk::platform {

DesktopSocialSdk::DesktopSocialSdk(std::filesystem::path eventLogFile, std::function<int64_t()> now)
    : log_(std::move(eventLogFile)), now_(std::move(now)) {
  // Calling an empty std::function throws, so the system clock takes its place.
  if (!now_)
    now_ = [] {
      return int64_t(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count());
    };
}

void DesktopSocialSdk::logAppEvent(std::string_view eventName, std::optional<double> valueToSum,
                                   const Parameters& parameters) {
  nlohmann::ordered_json payload;
  payload["source"] = Source;
  payload["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
  // Starts as an object so that an event without parameters is written with {} and not null.
  payload["parameters"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) payload["parameters"][key] = value;
  log_.append(eventName, json::dump(payload), now_());
}

}  // namespace zk::platform
