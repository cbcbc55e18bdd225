#pragma once
// Canned answers for tests: each accepted get() takes the next queued result (or fails when none is
// left) and delivers it on the main thread like the real client; URLs are refused by the same rules.
#include <deque>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace zk::platform {

class FakeHttpClient : public HttpClient {
 public:
  void answer(HttpResult result) { answers_.push_back(std::move(result)); }
  void answerBody(std::string body, long status = 200) {
    answer(HttpResult{status >= 200 && status < 300, status, std::move(body), {}});
  }
  const std::vector<std::string>& requested() const { return requested_; }

  void get(const std::string& url, HttpCallback callback) override {
    if (std::string reason = refusalReason(url); !reason.empty()) {
      deliverOnMainThread(std::move(callback), HttpResult{false, 0, {}, reason});
      return;
    }
    requested_.push_back(url);
    HttpResult result{false, 0, {}, "no canned answer"};
    if (!answers_.empty()) {
      result = std::move(answers_.front());
      answers_.pop_front();
    }
    deliverOnMainThread(std::move(callback), std::move(result));
  }

 private:
  std::deque<HttpResult> answers_;
  std::vector<std::string> requested_;
};

}  // namespace zk::platform
