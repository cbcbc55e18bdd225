#pragma once
// HTTP GET over the network: one worker thread runs the transfers in order, each result is handed to
// the main thread by a frame routine of the world current at get(). Requests still queued or running
// when the client is destroyed are abandoned without a callback.
#include <memory>
#include <thread>

#include "platform/http/http_client.h"

namespace zk::platform {

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void get(const std::string& url, HttpCallback callback) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace zk::platform
