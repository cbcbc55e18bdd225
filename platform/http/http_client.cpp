/*
 * Decides which URLs may be fetched, shortens URLs for the log and hands results to the main
 * thread. The URL checks work on the text alone, and both cut the authority out in the same way:
 * from the scheme to the first '/', '?' or '#', without user information.
 */
#include "platform/http/http_client.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::platform {

namespace {

size_t schemeLength(std::string_view url) {
  if (url.starts_with("http://")) return 7;
  if (url.starts_with("https://")) return 8;
  return 0;
}

}  // namespace

std::string HttpClient::refusalReason(std::string_view url) {
  if (url.empty()) return "empty URL";
  for (char c : url) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "URL holds a space or control character";
  }
  size_t scheme = schemeLength(url);
  if (scheme == 0) return "only http:// and https:// URLs are fetched";
  std::string_view rest = url.substr(scheme);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // The last '@' ends the user information: "user:pw@host:80" leaves "host:80", and "user@:80"
  // leaves ":80", which has no host.
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty() || authority.front() == ':') return "URL has no host";
  return {};
}

std::string HttpClient::loggableHost(std::string_view url) {
  size_t scheme = schemeLength(url);
  if (scheme == 0) return "(refused scheme)";
  std::string_view rest = url.substr(scheme);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  return std::string(url.substr(0, scheme)) + std::string(authority);
}

void deliverOnMainThread(HttpCallback callback, HttpResult result) {
  if (!callback) return;
  World* w = World::current();
  if (!w) {
    log::get("http")->warn("HTTP result dropped: no world to deliver it on");
    return;
  }
  // Callback and result are moved into the posted task, so nothing of the caller's needs to live
  // until it runs.
  w->dispatcher().post([cb = std::move(callback), r = std::move(result)]() { cb(r); });
}

}  // namespace zk::platform
