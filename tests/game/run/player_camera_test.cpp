#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/run/player_camera.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::PlayerCamera;
using State = PlayerCamera::State;

class PlayerCameraTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    camera = make("Camera")->addComponent<PlayerCamera>();
    step();
  }
  PlayerCamera* camera = nullptr;
};

// Asking again for the state the camera is in changes nothing: the blend under way goes on, and the way
// points behind the player are not restarted.
TEST_F(PlayerCameraTest, AskingForTheCurrentStateAgainChangesNothing) {
  camera->SetState(State::InFlight, false);
  const zk::Vector3 blending = camera->currentOffset();
  camera->SetTargetOffset({1, 2, 3}, false);
  camera->SetState(State::InFlight, true);
  EXPECT_EQ(camera->currentOffset(), blending);
  EXPECT_EQ(camera->targetOffset(), zk::Vector3(1, 2, 3));
}

}  // namespace
