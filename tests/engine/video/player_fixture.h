#pragma once
// A video player on an object of a stepped world, with its three events counted.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/video/video_player.h"
#include "tests/support/world_fixture.h"

namespace zk::video {

class PlayerFixture : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    player = make("video")->addComponent<VideoPlayer>();
    player->prepareCompleted.addListener([this] { ++prepared; });
    player->errorReceived.addListener([this](const std::string& e) { errors.push_back(e); });
    player->loopPointReached.addListener([this] { ++ends; });
  }
  void TearDown() override {
    WorldFixture::TearDown();
    VideoPlayer::resetSourceFactory();
  }
  // Steps frames until done() holds, letting a worker thread run between them; the bound only keeps a
  // broken build from hanging. Returns whether done() held.
  bool stepUntil(const std::function<bool()>& done, int bound = 20000) {
    for (int i = 0; i < bound; ++i) {
      if (done()) return true;
      step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }

  VideoPlayer* player = nullptr;
  int prepared = 0, ends = 0;
  std::vector<std::string> errors;
};

}  // namespace zk::video
