/*
 * Turns one analytics event into a JSON object and appends it as a line to the log file. The file
 * is opened anew for each event and closed on return, so no handle is kept between calls.
 */
#include "platform/publisher_sdk/desktop_event_log.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace zk::platform {

bool DesktopEventLog::append(std::string_view eventName, std::optional<std::string_view> payloadJson,
                             int64_t unixMillis) {
  nlohmann::ordered_json line;
  line["event"] = eventName;
  line["time"] = unixMillis;
  // An event without a payload gets a null "params"; a payload that does not parse, such as "{a",
  // is kept as a JSON string, so the event is not lost.
  if (!payloadJson) {
    line["params"] = nullptr;
  } else {
    auto payload = json::tryParseOrdered(*payloadJson, "trackEvent payload");
    if (!payload) {
      log::get("publisher_sdk")
          ->warn("trackEvent '{}': the payload is refused ({}); recorded as text", eventName, payload.error.describe());
      line["params"] = *payloadJson;
    } else {
      line["params"] = std::move(*payload.value);
    }
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Text the game sent that is not UTF-8 is written with U+FFFD rather than throwing out of the SDK.
  if (out) out << json::dump(line) << '\n';
  if (!out) {
    if (!writeFailureLogged_)
      log::get("publisher_sdk")->error("cannot append to {}; analytics events are lost", file_.string());
    // Not cleared again: after one logged failure, later ones show only in the return value.
    writeFailureLogged_ = true;
    return false;
  }
  return true;
}

}  // namespace zk::platform
