#pragma once
// A headless world stepped whole frames at a fixed frame time, with the log captured, so a test reads
// like the behaviour it checks: "tap, step, expect".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::testing {

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    world_ = std::make_unique<World>(WorldOptions{dataDir_, 12345});
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  World& world() { return *world_; }
  void step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; i++) world_->runFrame(dt);
  }
  // Steps until at least `seconds` of scaled time have passed.
  void stepSeconds(float seconds, float dt = kFrame) {
    double end = world_->time().time + seconds;
    while (world_->time().time < end - 1e-6) world_->runFrame(dt);
  }
  GameObject* make(const std::string& name) { return world_->createObject(name); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  log::LogCapture logs_;
  std::filesystem::path dataDir_;
  std::unique_ptr<World> world_;
  static inline int counter_ = 0;
};

}  // namespace zk::testing
