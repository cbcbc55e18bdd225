#pragma once
// An HTTP server on 127.0.0.1 that a test starts and stops itself. Each connection is answered on a thread
// of its own (a client may open a second connection while it still holds the first, as seeking media
// readers do) with one canned response, or by a handler of the request; a silent server reads and never
// answers. It counts the connections it saw.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zk::testing {

// A whole response with a length and "Connection: close"; extra holds more header lines, each ending in \r\n.
inline std::string httpReply(int status, const std::string& body, const std::string& extra = {}) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Serves a binary body as a file server does: 200 for the whole, 206 for a "Range: bytes=A-[B]" request,
// 416 for a range that starts past the end.
inline std::string httpServeBody(const std::string& request, const std::string& body,
                                 const std::string& contentType = "application/octet-stream") {
  const std::string headers = "Accept-Ranges: bytes\r\nContent-Type: " + contentType + "\r\n";
  unsigned long long first = 0, last = 0;
  const size_t at = request.find("\r\nRange: bytes=");
  if (at == std::string::npos) return httpReply(200, body, headers);
  const int got = std::sscanf(request.c_str() + at, "\r\nRange: bytes=%llu-%llu", &first, &last);
  if (got < 1 || first >= body.size()) {
    return httpReply(416, "", "Content-Range: bytes */" + std::to_string(body.size()) + "\r\n");
  }
  if (got < 2 || last >= body.size()) last = body.size() - 1;
  return httpReply(206, body.substr(first, last - first + 1),
                   headers + "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                       std::to_string(body.size()) + "\r\n");
}

class LoopbackHttpServer {
 public:
  // Makes the whole response (status line, headers and body) from the request's head.
  using Handler = std::function<std::string(const std::string& request)>;

  explicit LoopbackHttpServer(std::string response, bool silent = false)
      : LoopbackHttpServer([r = std::move(response)](const std::string&) { return r; }, silent) {}
  explicit LoopbackHttpServer(Handler handler, bool silent = false) : handler_(std::move(handler)), silent_(silent) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptAll(); });
  }
  ~LoopbackHttpServer() {
    ::shutdown(fd_, SHUT_RDWR);
    acceptor_.join();
    {
      // Unblocks answers still sending to, or waiting on, a client that went quiet.
      std::lock_guard<std::mutex> lock(mutex_);
      for (int client : clients_) ::shutdown(client, SHUT_RDWR);
    }
    for (std::thread& t : answers_) t.join();
    ::close(fd_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string url(const std::string& path = "/doc.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int connections() const { return connections_.load(); }
  // Connections not yet closed, by either side.
  int openConnections() {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(clients_.size());
  }

 private:
  void acceptAll() {
    for (;;) {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      connections_++;
      std::lock_guard<std::mutex> lock(mutex_);
      clients_.push_back(client);
      answers_.emplace_back([this, client] { answer(client); });
    }
  }

  void answer(int client) {
    std::string request;
    char buf[1024];
    ssize_t n = 0;
    while (request.find("\r\n\r\n") == std::string::npos && (n = ::recv(client, buf, sizeof buf, 0)) > 0) {
      request.append(buf, static_cast<size_t>(n));
    }
    if (silent_) {
      while (::recv(client, buf, sizeof buf, 0) > 0) {
      }  // until the client gives up
    } else if (n > 0) {
      const std::string response = handler_(request);
      size_t sent = 0;
      while (sent < response.size()) {
        ssize_t k = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (k <= 0) break;  // the client hung up (a media reader often stops mid-body)
        sent += static_cast<size_t>(k);
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase(clients_, client);
    ::close(client);
  }

  Handler handler_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::vector<int> clients_;
  std::vector<std::thread> answers_;
  std::thread acceptor_;
};

}  // namespace zk::testing
