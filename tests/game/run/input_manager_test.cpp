/*
 * Feeds space key presses into the world's input and counts the taps InputManager reports while it
 * is inactive, active, paused and deactivated.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/run/input_manager.h"
#include "game/run/run_links.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::InputManager;

// One press of each kind in a frame, and the taps the game heard.
class InputManagerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    input = make("Input")->addComponent<InputManager>();
    input->OnTap.add([this] { taps++; });
    step();
  }
  // The pause hook lives in RunLinks, outside the fixture, so it is restored even when a check
  // fails.
  void TearDown() override {
    PlayerControl::RunLinks::get().gamePaused = paused_;
    WorldFixture::TearDown();
  }
  // The key is released in a step of its own, so the next call is a new press.
  int pressSpace() {
    taps = 0;
    world().input().feedKeyDown(zk::Key::Space);
    step();
    world().input().feedKeyUp(zk::Key::Space);
    step();
    return taps;
  }
  InputManager* input = nullptr;
  int taps = 0;
  std::function<bool()> paused_ = PlayerControl::RunLinks::get().gamePaused;
};

TEST_F(InputManagerTest, APressIsATapOnlyWhileActiveAndNotPaused) {
  EXPECT_EQ(pressSpace(), 0) << "input starts inactive";
  input->Activate(true);
  EXPECT_EQ(pressSpace(), 1);
  PlayerControl::RunLinks::get().gamePaused = [] { return true; };
  EXPECT_EQ(pressSpace(), 0) << "paused";
  // Unpaused first, so the last zero can only come from the deactivation.
  PlayerControl::RunLinks::get().gamePaused = [] { return false; };
  input->Activate(false);
  EXPECT_EQ(pressSpace(), 0) << "deactivated";
}

}  // namespace
