/*
 * Runs HTTP GETs on one worker thread that owns a single curl handle. get() puts a request both in
 * the worker's queue and in a frame routine of the current world; the worker fills the result and
 * sets `done`, and the routine, polling that flag, runs the callback. Queue and stop flag live in
 * a Shared block that client and worker both hold. Destruction raises the stop flag, wakes the
 * worker and joins it.
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::platform {

namespace {

// Shared by the worker and the frame routine. The worker writes `result` and `abandoned` first and
// `done` last; the routine reads them only after it has seen `done`, so `result` needs no lock.
struct Request {
  std::string url;
  HttpCallback callback;
  HttpResult result;
  std::atomic<bool> done{false};
  std::atomic<bool> abandoned{false};
};

struct Body {
  std::string data;
  size_t cap = 0;
  bool overflow = false;
};

// Takes a chunk whole or not at all: with a cap of 10 and 8 bytes held, 2 more fit exactly, while
// 3 more set `overflow` and end the transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  if (body->data.size() + n > body->cap) {
    body->overflow = true;
    return 0;  // ends the transfer with a write error
  }
  body->data.append(data, n);
  return n;
}

// A non-zero return makes curl abort, so a running transfer does not hold up the destructor's join
// until its timeout.
int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Shared {
  HttpOptions options;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<Request>> queue;
  std::atomic<bool> stopping{false};

  HttpResult fetch(CURL* curl, const std::string& url) {
    Body body;
    body.cap = options.maxBodyBytes;
    // Clears the options of the previous request, among them the pointer to its Body, which is
    // gone by now.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Redirects too: a remote document must not lead to file: or any other scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    // Keeps curl from using signals for timeouts, which is not sound in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces too large a size; writeBody catches bodies whose size
    // was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress reporting is off by default, and without it abortWhenStopping would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);

    CURLcode code = curl_easy_perform(curl);
    HttpResult result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // Tested before the other codes: an overflow reaches here as a plain write error, whose text
    // would hide the real reason.
    if (body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = "timed out after " + std::to_string(options.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
      result.error = curl_easy_strerror(code);
    } else if (result.status < 200 || result.status >= 300) {
      result.error = "HTTP status " + std::to_string(result.status);
    } else {
      result.ok = true;
      result.body = std::move(body.data);
    }
    if (!result.ok) log::get("http")->warn("GET {} failed: {}", loggableHost(url), result.error);
    return result;
  }

  void run() {
    CURL* curl = curl_easy_init();
    for (;;) {
      std::shared_ptr<Request> request;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping.load() || !queue.empty(); });
        // Stopping wins over a filled queue: what is still waiting is marked abandoned below
        // instead of being fetched.
        if (stopping.load()) break;
        request = std::move(queue.front());
        queue.pop_front();
      }
      if (curl) {
        request->result = fetch(curl, request->url);
      } else {
        request->result.error = "HTTP client could not start";
      }
      // A transfer that ends during shutdown counts as abandoned, even if it succeeded. The mark
      // must come before `done`, or the routine could run the callback.
      if (stopping.load()) request->abandoned = true;
      request->done.store(true, std::memory_order_release);
    }
    // Marking the leftovers done lets their frame routines end; otherwise they would poll for
    // good.
    std::lock_guard lock(mutex);
    for (auto& r : queue) {
      r->abandoned = true;
      r->done.store(true, std::memory_order_release);
    }
    queue.clear();
    if (curl) curl_easy_cleanup(curl);
  }
};

CurlHttpClient::CurlHttpClient(HttpOptions options) : shared_(std::make_shared<Shared>()) {
  initCurlOnce();
  shared_->options = options;
  // The options must be in place before the thread starts, since the worker reads them without a
  // lock.
  worker_ = std::thread([s = shared_] { s->run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(shared_->mutex);
    // Set under the mutex so the change cannot fall between the worker's check of its wait
    // condition and its going to sleep, where the wake-up would be lost.
    shared_->stopping = true;
  }
  shared_->wake.notify_all();
  worker_.join();
}

void CurlHttpClient::get(const std::string& url, HttpCallback callback) {
  if (std::string reason = refusalReason(url); !reason.empty()) {
    log::get("http")->warn("GET {} refused: {}", loggableHost(url), reason);
    deliverOnMainThread(std::move(callback), HttpResult{false, 0, {}, reason});
    return;
  }
  World* w = World::current();
  if (!w) {
    log::get("http")->warn("GET {} dropped: no world to deliver its result on", loggableHost(url));
    return;
  }
  auto request = std::make_shared<Request>();
  request->url = url;
  request->callback = std::move(callback);
  // Returns true to be asked again next frame and false once the request is done. It holds its own
  // reference, so the request outlives the client if need be.
  w->dispatcher().addFrameRoutine([request]() {
    if (!request->done.load(std::memory_order_acquire)) return true;
    if (!request->abandoned && request->callback) request->callback(request->result);
    return false;
  });
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.push_back(std::move(request));
  }
  shared_->wake.notify_one();
}

}  // namespace zk::platform
