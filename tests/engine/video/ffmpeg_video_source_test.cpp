/*
 * Plays a small generated clip from a local HTTP server and checks the FFmpeg source, first
 * through VideoPlayer and then on its own. The player tests step the world and watch the end,
 * error and prepared counts along with the texture's revision. The direct tests poll the source
 * instead, because opening and decoding happen on a worker. Servers that accept a request but do
 * not answer stand for a stalled network, and addresses carrying a marker word show that errors
 * and logs leave out the private parts of a URL.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/video/ffmpeg_video_source.h"
#include "tests/engine/video/player_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_clip.h"

namespace zk::video {
namespace {

using testing::httpReply;
using testing::LoopbackHttpServer;

// At 10 frames a second this makes 20 frames.
constexpr double kClipSeconds = 2.0;

// The clip is encoded once, on the first call, and shared by the tests that follow in this
// process.
const std::string& clip() {
  static const std::string bytes = [] {
    std::string error;
    std::string made = testing::makeTestClip({64, 48, 10, kClipSeconds}, &error);
    EXPECT_FALSE(made.empty()) << error;
    return made;
  }();
  return bytes;
}

// Hashes the raw pixel bytes in place, so pictures can be compared without keeping copies of them.
size_t pixelsHash(const Texture& t) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(t.pixels().data()), t.pixels().size()));
}

class FfmpegVideoSourceTest : public PlayerFixture {
 protected:
  void useSource(bool decodeFrames) { VideoPlayer::setSourceFactory(ffmpegSourceFactory(), decodeFrames); }
  // Steps until the player has told the end `count` times, noting every distinct picture shown.
  void playUntilEnds(int count) {
    // Counting starts at the current revision, so only pictures written from here on are noted. An
    // error also ends the wait, which is why callers check `errors` afterwards.
    uint64_t seen = texture->revision();
    EXPECT_TRUE(stepUntil([&] {
      if (texture->revision() != seen) {
        seen = texture->revision();
        pictures.push_back(pixelsHash(*texture));
      }
      return ends >= count || !errors.empty();
    })) << "the clip never ended";
  }

  // The clip is looked up inside the handler, so it is not encoded until a request needs it.
  LoopbackHttpServer server{
      [](const std::string& request) { return testing::httpServeBody(request, clip(), "video/mp4"); }};
  TexturePtr texture = std::make_shared<Texture>();
  std::vector<size_t> pictures;
};

TEST_F(FfmpegVideoSourceTest, PlaysAServedClipToOneEndWithChangingFrames) {
  useSource(true);
  // The query carries a marker word that must not turn up in the logs, which is checked at the
  // end.
  player->setUrl(server.url("/clip.mp4?key=secret"));
  player->setTargetTexture(texture);
  player->play();
  playUntilEnds(1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(texture->height(), 48);
  // Three different pictures out of 20 are enough here; that no frame is skipped is checked on the
  // source directly further down.
  EXPECT_GE(std::set<size_t>(pictures.begin(), pictures.end()).size(), 3u) << "the frames change";
  EXPECT_GE(player->time(), kClipSeconds - 0.15) << "the last frame shows for its time";

  const uint64_t last = texture->revision();
  // Gives a repeated end or a late write 60 frames in which to show up.
  step(60);
  EXPECT_EQ(ends, 1) << "told once";
  EXPECT_EQ(texture->revision(), last) << "nothing written after the end";
  EXPECT_FALSE(logs_.contains("secret"));
}

TEST_F(FfmpegVideoSourceTest, HeadlessOpensAndEndsByTheContainersLength) {
  // Without decoding, the end has to come from the length the container states, and the texture's
  // revision stays at 0.
  useSource(false);
  player->setUrl(server.url("/clip.mp4"));
  player->setTargetTexture(texture);
  player->play();
  playUntilEnds(1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(prepared, 1);
  EXPECT_NEAR(player->time(), kClipSeconds, 0.05);
  EXPECT_EQ(texture->revision(), 0u) << "headless writes no pixels";
}

TEST_F(FfmpegVideoSourceTest, BadAddressesAndBodiesFailWithTheSchemeAndHostOnly) {
  useSource(true);
  // Two ways for a reachable server to fail: an error status, and a successful reply whose body is
  // no video.
  LoopbackHttpServer missing(httpReply(404, "not here"));
  LoopbackHttpServer page(httpReply(200, std::string(4000, 'x'), "Content-Type: text/html\r\n"));
  // Cuts off the 16 characters of scheme and loopback host, leaving the part that can be put
  // behind another scheme.
  const std::string port = server.url("").substr(std::string("http://127.0.0.1").size());
  struct Case {
    std::string url;
    std::string error;
  };
  // The ftp and tcp cases point at the fixture's own server, so its connection count can prove
  // that a refused scheme did not reach the network. Upper case must not get a scheme past the
  // check.
  const Case cases[] = {
      {missing.url("/clip.mp4?key=secret"), "http://127.0.0.1" + missing.url("").substr(16) + ": cannot open"},
      {page.url("/clip.mp4?key=secret"), "cannot open"},
      {"file:///etc/passwd", "refused the URL scheme 'file:'"},
      {"ftp://127.0.0.1" + port + "/clip.mp4?key=secret", "refused the URL scheme 'ftp:'"},
      {"FILE:///etc/passwd", "'file:'"},
      {"data:video/mp4;base64,secret", "'data:'"},
      {"pipe:0", "'pipe:'"},
      {"tcp://127.0.0.1" + port, "'tcp:'"},
      {"/tmp/clip.mp4", "without a scheme"},
      {"http:///clip.mp4", "no host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // One player goes through all the cases, so it must accept a new address after each failure
    // and report exactly one error for it.
    errors.clear();
    player->setUrl(c.url);
    player->prepare();
    // The result is not checked here; if the wait runs out, the size check on the next line fails.
    stepUntil([&] { return !errors.empty(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("secret"), std::string::npos) << errors[0];
  }
  EXPECT_EQ(prepared, 0);
  EXPECT_EQ(server.connections(), 0) << "a refused scheme opens nothing";
  EXPECT_FALSE(logs_.contains("secret"));
}

TEST_F(FfmpegVideoSourceTest, StopWhileOpeningLeavesTheStalledWorkerAndTellsNothing) {
  useSource(true);
  LoopbackHttpServer silent("", true);
  player->setUrl(silent.url("/clip.mp4"));
  player->play();
  // Waits for the connection so that stop() meets a worker that is already inside its open.
  ASSERT_TRUE(stepUntil([&] { return silent.connections() > 0; }));
  player->stop();  // the server still holds the request: a close that waited would hang here
  EXPECT_FALSE(player->isPrepared());
  // Leaves 30 frames for a late result of the abandoned open to reach the player, which must stay
  // silent.
  step(30);
  EXPECT_EQ(prepared, 0);
  EXPECT_TRUE(errors.empty());
}

// Shows the frames of one pass in order, each once: the clock moves to a frame's time only when the one
// before it was shown, however fast the worker decodes. Stops after `limit` frames or at the end.
std::vector<size_t> frameByFrame(FfmpegVideoSource& source, Texture& texture, int fps, int limit = 1000) {
  std::vector<size_t> shown;
  uint64_t revision = texture.revision();
  // The pass count bounds the wait: 50000 sleeps of 200 microseconds are at least 10 seconds,
  // after which the frames seen so far are returned.
  for (int i = 0; i < 50000 && int(shown.size()) < limit; ++i) {
    // The clock is worked out from the frames already shown: after 3 frames at 10 a second it asks
    // for 0.300001. The tiny extra keeps rounding from placing the time just before the frame's
    // own. A true result means the end was reached.
    if (source.present(double(shown.size()) / fps + 1e-6, &texture)) return shown;
    if (texture.revision() != revision) {
      revision = texture.revision();
      shown.push_back(pixelsHash(texture));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  return shown;
}

TEST(FfmpegVideoSource, DecodesEveryFrameInOrderAndRewindsToTheFirst) {
  LoopbackHttpServer server([](const std::string& request) { return testing::httpServeBody(request, clip()); });
  FfmpegVideoSource source;
  Texture texture;
  source.open(server.url("/clip.mp4"));
  // Opening runs on the worker, so the status is polled, for 20000 passes of 1 ms at most.
  for (int i = 0; i < 20000 && source.status() == SourceStatus::Opening; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(source.status(), SourceStatus::Ready) << source.error();
  EXPECT_NEAR(source.duration(), kClipSeconds, 1e-6);

  const std::vector<size_t> pass = frameByFrame(source, texture, 10);
  // 2 seconds at 10 frames a second: exactly 20 pictures, none lost or shown twice.
  EXPECT_EQ(pass.size(), size_t(kClipSeconds * 10));
  EXPECT_EQ(std::set<size_t>(pass.begin(), pass.end()).size(), pass.size()) << "every frame differs";
  source.rewind();
  EXPECT_EQ(frameByFrame(source, texture, 10), pass) << "a rewind after the end";
  source.rewind();
  frameByFrame(source, texture, 10, 5);
  // After five frames, waits until the worker has filled its queue, so that the rewind is sure to
  // find old frames waiting there.
  for (int i = 0; i < 20000 && source.framesAhead() < FfmpegVideoSource::kQueuedFrames; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(source.framesAhead(), FfmpegVideoSource::kQueuedFrames);
  source.rewind();  // drops the frames decoded ahead
  // An old frame left in the queue would appear at the front and make this pass differ from the
  // first one.
  EXPECT_EQ(frameByFrame(source, texture, 10), pass) << "a rewind midway";
}

TEST(FfmpegVideoSource, CloseInterruptsAStalledOpen) {
  LoopbackHttpServer silent("", true);
  FfmpegSourceOptions options;
  options.openTimeoutSeconds = 3600;  // only the interrupt can end this wait
  FfmpegVideoSource source(options);
  source.open(silent.url("/clip.mp4"));
  // Closing before the server has the connection would not test an open that is already waiting.
  for (int i = 0; i < 20000 && silent.connections() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(silent.connections(), 1);
  source.close();
  EXPECT_EQ(source.status(), SourceStatus::Idle);
  // close() leaves the source idle at once, while the worker may let go of its connection a little
  // later, so the server's side is polled.
  for (int i = 0; i < 20000 && silent.openConnections() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(silent.openConnections(), 0) << "the worker still waits on the server";
}

TEST(FfmpegVideoSource, OpeningGivesUpAtItsTimeLimit) {
  LoopbackHttpServer silent("", true);
  FfmpegSourceOptions options;
  // Far below the polling limit of about 20 seconds, so the source's own timeout ends the wait.
  // Unlike a close, it leaves the status at Failed with a message.
  options.openTimeoutSeconds = 0.2;
  FfmpegVideoSource source(options);
  source.open(silent.url("/clip.mp4"));
  for (int i = 0; i < 20000 && source.status() == SourceStatus::Opening; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(source.status(), SourceStatus::Failed);
  EXPECT_NE(source.error().find("timed out opening"), std::string::npos) << source.error();
}

TEST(FfmpegVideoSource, RedactedUrlsKeepSchemeAndHostOnly) {
  // User info, path, query and fragment are dropped, while a port stays. The scheme is lowered but
  // the host keeps its case. An @ after the first slash belongs to the path and must not be taken
  // for user info, and a colon after a slash does not end a scheme, which leaves just ":".
  const std::pair<std::string, std::string> cases[] = {
      {"https://user:pw@cdn.example:8443/a/b.mp4?key=1#t", "https://cdn.example:8443"},
      {"HTTP://Cdn.Example?key=1", "http://Cdn.Example"},
      {"http://cdn.example/p@th", "http://cdn.example"},
      {"data:text/plain,key", "data:"},
      {"/path/with:colon", ":"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(redactedUrl(url), shown) << url;
}

}  // namespace
}  // namespace zk::video
