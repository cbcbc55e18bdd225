#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/render/camera.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/player_camera.h"
#include "game/run/vehicle.h"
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

// A camera with a lens, following a vehicle that floats where it is put.
class PlayerCameraFovTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world().system<zk::PhysicsSystem>();
    TimeManagement::CustomTime::Init();
    world().beginBatch();
    zk::GameObject* car = make("Vehicle");
    car->addComponent<zk::Rigidbody>()->def.useGravity = false;
    car->addComponent<zk::SphereCollider>();
    auto* vehicle = car->addComponent<PlayerControl::Vehicle>();
    zk::GameObject* go = make("Camera");
    lens = go->addComponent<zk::Camera>();
    camera = go->addComponent<PlayerCamera>();
    world().endBatch();
    camera->SetTarget(vehicle);
    step();
  }
  zk::Camera* lens = nullptr;
  PlayerCamera* camera = nullptr;
};

// A shift widens the view by its share of the gear's time, holds and returns; a missed shift widens it by a fixed
// amount and returns.
TEST_F(PlayerCameraFovTest, ShiftsWidenTheViewAndItReturns) {
  const auto& c = camera->_config;
  const float base = lens->fieldOfView();
  struct Case {
    const char* name;
    std::function<void()> fire;
    float widened, rise, hold, back;
  } cases[] = {
      {"shift at half the gear", [] { PlayerControl::GameManager::GearboxShifted.Fire(0.5f); },
       base + c.FovMaxShiftWhenSwitchGear * 0.5f, c.FovShiftDurationWhenSwitchGear,
       c.FovShiftStayDurationWhenSwitchGear, c.FovShiftBackDurationWhenSwitchGear},
      {"missed shift", [] { PlayerControl::GameManager::MissingShift.Fire(); }, base + c.FovShiftWhenMissingShift,
       c.FovShiftDurationWhenMissingShift, 0, c.FovShiftBackDurationWhenMissingShift},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_GT(k.widened, base + 1);
    k.fire();
    stepSeconds(k.rise + k.hold / 2);
    EXPECT_NEAR(lens->fieldOfView(), k.widened, 0.2f);
    stepSeconds(k.hold / 2 + k.back + 0.1f);
    EXPECT_NEAR(lens->fieldOfView(), base, 1e-3f);
  }
}

}  // namespace
