#pragma once
// HTTP GET for small documents (remote JSON and the like). A request never blocks the caller: its result
// is delivered on the main thread in a later dispatcher pass, never inside get(). Only http:// and
// https:// URLs are accepted; anything else is refused without touching the network.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zk::platform {

struct HttpResult {
  bool ok = false;    // a 2xx answer with its whole body
  long status = 0;    // the HTTP status, 0 when no answer came
  std::string body;   // empty unless ok
  std::string error;  // why it failed, empty when ok
};

using HttpCallback = std::function<void(const HttpResult&)>;

struct HttpOptions {
  long timeoutMs = 10000;                    // whole transfer, connect included
  size_t maxBodyBytes = 4u * 1024u * 1024u;  // larger bodies are refused, not truncated
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void get(const std::string& url, HttpCallback callback) = 0;

  // Why a URL is refused before any network use, or empty when it may be fetched.
  static std::string refusalReason(std::string_view url);
  // Scheme and host only, for logs: query strings may hold keys.
  static std::string loggableHost(std::string_view url);
};

// Queues a result for the main thread's next dispatcher pass (logged and dropped without a world).
void deliverOnMainThread(HttpCallback callback, HttpResult result);

}  // namespace zk::platform
