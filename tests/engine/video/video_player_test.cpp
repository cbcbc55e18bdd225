/*
 * Plays a scripted one-second clip through VideoPlayer, using FakeVideoSource in place of a
 * decoder. A test calls prepare(), play() or stop() and then steps the world, and the fixture's
 * listeners count what the player tells in those frames. The factory reads the shared script
 * whenever a source is made, so a change to the script reaches only sources made later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/video/fake_video_source.h"
#include "tests/engine/video/player_fixture.h"

namespace zk::video {
namespace {

class VideoPlayerTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    VideoPlayer::setSourceFactory([this](bool) { return std::make_unique<FakeVideoSource>(script); }, true);
    player->setUrl("https://cdn.example/clip.mp4");
    player->setTargetTexture(texture);
  }
  int opens = 0;
  FakeVideoSource::Script script = [this] {
    FakeVideoSource::Script s;
    s.length = 1.0;
    s.opens = &opens;
    return s;
  }();
  TexturePtr texture = std::make_shared<Texture>();
};

TEST_F(VideoPlayerTest, PreparedIsToldInALaterFrameAndPlayRunsToOneEnd) {
  player->prepare();
  EXPECT_EQ(prepared, 0) << "told inside prepare()";
  step();
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying()) << "prepare alone does not play";

  player->play();
  // Half a second more than the 1.0 s clip, so a second end would have time to show.
  stepSeconds(1.5f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_GE(texture->revision(), 2u) << "the frames reached the texture";
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, LoopingTellsTheEndOfEveryPassAndKeepsPlaying) {
  player->setLooping(true);
  player->play();
  // The ends fall at 1.0 s and 2.0 s, which leaves about 0.5 s of the third pass on the clock,
  // hence the bound of 0.6 below.
  stepSeconds(2.5f);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_LT(player->time(), 0.6) << "each pass starts from the first frame";
}

TEST_F(VideoPlayerTest, PlayBeforePreparedStartsOnceAndStopForgetsTheClip) {
  player->play();
  player->play();
  step();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player->isPlaying());
  step(10);
  EXPECT_GT(player->time(), 0.1);

  player->stop();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 0);

  // Stopped while opening: nothing is told afterwards.
  player->prepare();
  player->stop();
  stepSeconds(2.0f);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, FailuresAreToldInTheFrameCallbackOnly) {
  struct Case {
    const char* name;
    std::string url;
    std::string failWith;
    bool factory;
    std::string error;
  };
  const Case cases[] = {
      {"source error", "https://cdn.example/a.mp4", "cannot open: 404", true, "cannot open: 404"},
      {"no URL", "", "", true, "no URL to play"},
      {"no factory", "https://cdn.example/a.mp4", "", false, "no video decoder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    script.failWith = c.failWith;
    // This row has to stay last: the reset holds for the passes after it, since the factory is set
    // only in SetUp().
    if (!c.factory) VideoPlayer::resetSourceFactory();
    VideoPlayer* p = make(c.name)->addComponent<VideoPlayer>();
    int told = 0;
    // A handler that tries again at once, as a banner moving to its next entry does.
    p->errorReceived.addListener([&](const std::string& e) {
      ++told;
      errors.push_back(e);
      EXPECT_EQ(p->lastError(), e);
      p->prepare();
    });
    p->setUrl(c.url);
    p->play();
    EXPECT_EQ(told, 0) << "told inside play()";
    step();
    // The handler's own prepare() fails as well, but that error must wait for a later frame;
    // telling it within this step would give 2.
    EXPECT_EQ(told, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_FALSE(p->isPrepared());
    EXPECT_FALSE(p->isPlaying());
    // Drops the failure left by the handler's retry. The handler refers to told and p, locals of
    // this pass, so it must not run after the pass ends.
    p->stop();
    step();
    EXPECT_EQ(told, 1) << "stop() drops a failure not yet told";
  }
}

}  // namespace
}  // namespace zk::video
