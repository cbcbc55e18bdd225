/*
 * Filters addresses before a launch function gets them, and holds the process-wide opener in a
 * static slot. open() runs isWebAddress first, and a refusal or a failed launch ends in a warning
 * and false. spawnXdgOpen has the signature of such a launch function and judges success by the
 * child's exit status.
 */
#include "platform/url_opener/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

extern char** environ;

namespace zk::platform {
namespace {

std::shared_ptr<UrlOpener>& slot() {
  static std::shared_ptr<UrlOpener> opener;
  return opener;
}

const bool kResetRegistered = (registerStaticReset([] { slot().reset(); }), true);

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); i++)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlOpener::isWebAddress(std::string_view url) {
  size_t hostStart = 0;
  if (startsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (startsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  // Read as unsigned, bytes from 0x80 up pass instead of comparing as negative.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // A host must follow the scheme.
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool UrlOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    log::get("url")->warn("refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  if (!launch_ || !launch_(url)) {
    log::get("url")->warn("could not open \"{}\" in the browser", url);
    return false;
  }
  return true;
}

UrlOpener* UrlOpener::current() { return slot().get(); }
void UrlOpener::setCurrent(std::shared_ptr<UrlOpener> opener) {
  (void)kResetRegistered;
  slot() = std::move(opener);
}

bool spawnXdgOpen(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
  int status = 0;
  // Blocks the caller until xdg-open exits.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zk::platform
