#pragma once
// Logging tagged by module: zk::log::get("profile")->warn("...").
// Tests capture every message through LogCapture.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zk::log {

// Returns the logger of a module, creating it on first use. Never null.
std::shared_ptr<spdlog::logger> get(std::string_view module);

struct Record {
  std::string module;
  spdlog::level::level_enum level;
  std::string text;
};

// While alive, records every message of every module (and still prints it unless quiet).
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Record> records() const;
  // True if any message contains the given text.
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clear();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Global level for every module logger (default info; ZK_LOG_LEVEL=debug|warn|... overrides at start).
void setLevel(spdlog::level::level_enum level);

}  // namespace zk::log
