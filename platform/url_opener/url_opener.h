#pragma once
// Opens a web address in the system browser. Only http and https addresses are handed on: anything else
// (file:, javascript:, a bare path, an address with spaces or control characters) is refused with a logged
// warning, so a tunable or mistyped link can never launch a local program or file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zk::platform {

class UrlOpener {
 public:
  // The platform's own launch; true when the browser was asked to open the address.
  using Launch = std::function<bool(const std::string& url)>;

  explicit UrlOpener(Launch launch) : launch_(std::move(launch)) {}
  virtual ~UrlOpener() = default;

  // False when refused or when the launch failed (both logged).
  bool open(const std::string& url);

  // An http or https address with a host and no whitespace or control characters.
  static bool isWebAddress(std::string_view url);

  // The process's opener, or null before one is installed. Tearing down a world uninstalls it.
  static UrlOpener* current();
  static void setCurrent(std::shared_ptr<UrlOpener> opener);

 private:
  Launch launch_;
};

// Launches xdg-open with the address as its only argument, without a shell; false when it cannot be started.
bool spawnXdgOpen(const std::string& url);

}  // namespace zk::platform
