#include "platform/publisher_sdk/desktop_event_log.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace zk::platform {

bool DesktopEventLog::append(std::string_view eventName, std::optional<std::string_view> payloadJson,
                             int64_t unixMillis) {
  nlohmann::ordered_json line;
  line["event"] = eventName;
  line["time"] = unixMillis;
  if (!payloadJson) {
    line["params"] = nullptr;
  } else {
    auto payload = nlohmann::ordered_json::parse(*payloadJson, nullptr, false);
    if (payload.is_discarded()) {
      log::get("publisher_sdk")->warn("trackEvent '{}': the payload is not JSON; recorded as text", eventName);
      line["params"] = *payloadJson;
    } else {
      line["params"] = std::move(payload);
    }
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out) {
    if (!writeFailureLogged_)
      log::get("publisher_sdk")->error("cannot append to {}; analytics events are lost", file_.string());
    writeFailureLogged_ = true;
    return false;
  }
  return true;
}

}  // namespace zk::platform
