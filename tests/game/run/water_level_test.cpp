/*
 * Checks that the static WaterLevel takes the height of the object that gets a Water component,
 * before any frame runs, and returns to zero once its world is destroyed.
 */
#include <gtest/gtest.h>

#include "game/run/water/water.h"
#include "tests/support/world_fixture.h"

namespace WaterControl {
namespace {

class WaterLevelTest : public zk::testing::WorldFixture {};

TEST_F(WaterLevelTest, IsTheSurfaceOfTheLatestWaterAndStartsAtZeroInEveryWorld) {
  zk::GameObject* go = make("Water");
  go->transform().setPosition({0, 2.5f, 0});
  go->addComponent<Water>();
  EXPECT_FLOAT_EQ(Water::WaterLevel, 2.5f);
  world_.reset();
  EXPECT_FLOAT_EQ(Water::WaterLevel, 0.0f) << "the level of a torn-down world";
  world_ = std::make_unique<zk::World>();
}

}  // namespace
}  // namespace WaterControl
