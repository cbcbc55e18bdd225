#pragma once
// The analytics sink of the desktop SDK: one JSON object per line, appended to a file a designer can read:
//   {"event":"levelStart","time":1718000000000,"params":{"level":"3"}}
// "time" is Unix milliseconds; "params" is the event's JSON payload as the game sent it (key order kept).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zk::platform {

class DesktopEventLog {
 public:
  explicit DesktopEventLog(std::filesystem::path file) : file_(std::move(file)) {}

  // False (logged once) when the file cannot be written.
  bool append(std::string_view eventName, std::optional<std::string_view> payloadJson, int64_t unixMillis);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool writeFailureLogged_ = false;
};

}  // namespace zk::platform
