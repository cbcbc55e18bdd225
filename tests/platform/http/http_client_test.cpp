/*
 * Runs the curl client against small servers on the loopback address, and the fake client against
 * canned answers. Both go through one fetch helper, which starts a request, steps frames until the
 * result comes, and checks that it arrives on the main thread and not inside get(). The cases
 * cover URL checks, failed statuses, the body size cap, redirects and timeouts. Connection counts
 * on the servers show whether a refused address was contacted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/curl_http_client.h"
#include "platform/http/fake_http_client.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

using testing::httpReply;
using testing::LoopbackHttpServer;

class HttpClientTest : public zk::testing::WorldFixture {
 protected:
  // Steps frames until the callback has run; the bound only keeps a broken build from hanging.
  HttpResult fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResult> got;
    client.get(url, [&](const HttpResult& r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread_) << "delivered off the main thread";
      got = r;
    });
    EXPECT_FALSE(got) << "delivered inside get()";
    // With 1 ms of sleep per pass the limit is at least 30 seconds. The sleep leaves time for work
    // on other threads.
    for (int i = 0; i < 30000 && !got; ++i) {
      step();
      if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(got) << "no result delivered";
    // Falls back to a default result, so the caller's checks can still run after a failure.
    return got.value_or(HttpResult{});
  }
  std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(HttpClientTest, RefusesAnythingButHttpAndHttpsBeforeTheNetwork) {
  // Live on purpose: a URL that slipped past the checks would show up in its connection count.
  LoopbackHttpServer server(httpReply(200, "x"));
  std::string port = server.url("").substr(std::string("http://127.0.0.1").size());
  struct Case {
    std::string url;
    std::string reason;
  };
  const Case cases[] = {
      {"file:///etc/passwd", "only http:// and https://"},
      {"ftp://127.0.0.1" + port + "/x", "only http:// and https://"},
      {"", "empty URL"},
      {"http://", "no host"},
      {"https:///doc.json", "no host"},
      {"http://user@" + port + "/x", "no host"},
      {"http://127.0.0.1" + port + "/a b", "space"},
      {" http://127.0.0.1" + port + "/", "space"},
  };
  CurlHttpClient client;
  for (const Case& c : cases) {
    HttpResult r = fetch(client, c.url);
    EXPECT_FALSE(r.ok) << c.url;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.url << ": " << r.error;
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpClientTest, DeliversABodyOnTheMainThreadAndReportsFailedStatuses) {
  LoopbackHttpServer ok(httpReply(200, R"({"CrossPromoList":[]})"));
  LoopbackHttpServer missing(httpReply(404, "not here"));
  CurlHttpClient client;
  HttpResult r = fetch(client, ok.url());
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"CrossPromoList":[]})");

  r = fetch(client, missing.url("/doc.json?key=secret"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  // The server did send "not here", but a failed status delivers no body.
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(logs_.contains("secret")) << "query strings stay out of the log";
}

TEST_F(HttpClientTest, RefusesABodyPastTheCap) {
  std::string big(2000, 'x');
  LoopbackHttpServer declared(httpReply(200, big));
  // No length up front: the cap must hold while the body streams in.
  LoopbackHttpServer streamed("HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + big);
  // The second option is the cap, 1000 bytes, so both 2000-byte replies are over it.
  CurlHttpClient client(HttpOptions{10000, 1000});
  for (LoopbackHttpServer* server : {&declared, &streamed}) {
    HttpResult r = fetch(client, server->url());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
  }
  // Exactly 1000 bytes still passes; the cap refuses only what is larger.
  LoopbackHttpServer fits(httpReply(200, std::string(1000, 'y')));
  EXPECT_TRUE(fetch(client, fits.url()).ok);
}

TEST_F(HttpClientTest, RedirectsOnlyToHttpOrHttps) {
  LoopbackHttpServer target(httpReply(200, "x"));
  // Same host and port as the target with only the scheme changed, so following the redirect would
  // reach the target and be counted.
  std::string ftp = "ftp://" + target.url("/x").substr(std::string("http://").size());
  LoopbackHttpServer redirect(httpReply(302, "", "Location: " + ftp + "\r\n"));
  CurlHttpClient client;
  EXPECT_FALSE(fetch(client, redirect.url()).ok);
  EXPECT_EQ(target.connections(), 0);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
  LoopbackHttpServer silent("", true);
  CurlHttpClient client(HttpOptions{200, 1000});
  HttpResult r = fetch(client, silent.url());
  EXPECT_FALSE(r.ok);
  // No reply means no HTTP status, so it stays 0 and the error text carries the reason.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, TheFakeHandsOutItsAnswersInOrder) {
  FakeHttpClient fake;
  // One answer is queued: the first fetch uses it up and the second finds none.
  fake.answerBody("{}");
  EXPECT_EQ(fetch(fake, "https://example.invalid/a").body, "{}");
  EXPECT_EQ(fetch(fake, "https://example.invalid/b").error, "no canned answer");
  EXPECT_FALSE(fetch(fake, "file:///a").ok);
  // The file URL is refused before it is recorded, so only the two https requests count.
  EXPECT_EQ(fake.requested().size(), 2u);
}

}  // namespace
}  // namespace zk::platform
