#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/ui/label.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/run/vehicle_flight_rotator.h"
#include "game/run/vehicle_speed_text.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::Vehicle;
using PlayerControl::VehicleFlightRotator;
using State = Vehicle::State;

// A vehicle alone in a world without gravity's pull on its checks: bodies are set by hand, one step judges them.
class VehicleTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world().system<zk::PhysicsSystem>();  // before the clock, which takes its gravity from the physics world
    TimeManagement::CustomTime::Init();
    world().beginBatch();
    go = make("Vehicle");
    go->transform().setPosition({0, 50, 0});
    body = go->addComponent<zk::Rigidbody>();
    body->def.useGravity = false;
    body->def.constraints = zk::physics::Freeze::Rotation;
    go->addComponent<zk::SphereCollider>()->radius = 0.5f;
    rotator = go->addComponent<VehicleFlightRotator>();
    rotator->setEnabled(false);
    vehicle = go->addComponent<Vehicle>();
    zk::GameObject* trigger = make("Landing");
    trigger->setTag("WaterLandingTrigger");
    trigger->transform().setPosition({100, 0, 0});
    landing = trigger->addComponent<zk::BoxCollider>();
    landing->isTrigger = true;
    world().endBatch();
    step();
  }
  // Airborne after the take-off, held in place by the test.
  void takeOff() {
    vehicle->SetState(State::WaitForStop);
    body->setUseGravity(false);
  }
  void place(zk::Vector3 position, zk::Vector3 velocity) {
    body->setPosition(position);
    go->transform().setPosition(position);
    body->setVelocity(velocity);
  }

  zk::GameObject* go = nullptr;
  zk::Rigidbody* body = nullptr;
  zk::BoxCollider* landing = nullptr;
  VehicleFlightRotator* rotator = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(VehicleTest, TheFlightRotatorTurnsOnAtTakeOffAndOffAtRest) {
  ASSERT_EQ(vehicle->CurrentState(), State::Ready);
  EXPECT_FALSE(rotator->enabled());
  takeOff();
  EXPECT_TRUE(rotator->enabled());
  vehicle->SetState(State::Finished);
  EXPECT_FALSE(rotator->enabled());
}

TEST_F(VehicleTest, ARotatorDestroyedBeforeTheTakeOffIsNotTouched) {
  world().destroy(rotator);
  step();
  takeOff();
  vehicle->SetState(State::Finished);
  EXPECT_EQ(vehicle->CurrentState(), State::Finished);
}

// After the take-off the ride is at rest when slow and low, fallen, or rolling back.
TEST_F(VehicleTest, RestDetectionEndsTheRunOnlyWhenSlowAndLowFallenOrRollingBack) {
  struct Case {
    zk::Vector3 position, velocity;
    bool finished;
  };
  const Case cases[] = {
      {{0, 0.5f, 0}, {0, 0, 1.8f}, true},      // floating, nearly still
      {{0, 4.8f, 0}, {0, 0, 1.8f}, true},      // just under the height limit
      {{0, 5.3f, 0}, {0, 0, 1.8f}, false},     // hovering above it
      {{0, 6, 0}, {0, 0, 0.5f}, false},        // hovering, still
      {{0, 0.5f, 0}, {0, 0, 2.2f}, false},     // still gliding
      {{0, 0.5f, 0}, {1.5f, 0, 1.5f}, false},  // gliding aslant: the speed, not one axis, counts
      {{0, -10.5f, 0}, {0, 0, 30}, true},      // fallen
      {{0, -9.5f, 0}, {0, 0, 30}, false},      // falling, not yet out
      {{0, 30, 0}, {0, 0, -0.3f}, true},       // rolling back
      {{0, 30, 0}, {0, 0, -0.05f}, false},     // a touch of backward drift
  };
  for (const Case& c : cases) {
    vehicle->ResetCarPosition();
    takeOff();
    place(c.position, c.velocity);
    for (int i = 0; i < 2; i++) world().runFrame(world().time().fixedDeltaTime);
    EXPECT_EQ(vehicle->CurrentState() == State::Finished, c.finished)
        << "at y " << c.position.y << ", velocity (" << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z
        << ")";
  }
}

struct LandingCase {
  float firstAt, gap, speed;
  int splashes;
};
void PrintTo(const LandingCase& c, std::ostream* os) {
  *os << "first at " << c.firstAt << " s, next " << c.gap << " s later at " << c.speed << " m/s";
}
class VehicleWaterLanding : public VehicleTest, public ::testing::WithParamInterface<LandingCase> {};

// Splashes are at least a second of game time apart, and only fast enough landings splash.
TEST_P(VehicleWaterLanding, SplashesAreASecondOfGameTimeApartAndNeedSpeed) {
  const LandingCase& c = GetParam();
  int splashes = 0;
  GameManager::WaterLanding.Subscribe([&] { splashes++; }).addTo(vehicle);
  takeOff();
  place({0, 50, 0}, {0, 0, c.speed});
  stepSeconds(c.firstAt - TimeManagement::CustomTime::time());
  vehicle->onTriggerEnter(*landing);
  stepSeconds(c.gap);
  body->setVelocity({0, 0, c.speed});
  vehicle->onTriggerEnter(*landing);
  step();
  EXPECT_EQ(splashes, c.splashes);
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleWaterLanding,
                         ::testing::Values(LandingCase{1.5f, 0.5f, 10, 1},      // a bounce within the second
                                           LandingCase{1.5f, 1.2f, 10, 2},      // two landings
                                           LandingCase{0.5f, 1.2f, 10, 1},      // the run's first second counts
                                           LandingCase{1.5f, 1.2f, 2.5f, 0}));  // too slow to splash

class VehicleSpeedTextTest : public zk::testing::WorldFixture {
 protected:
  void TearDown() override {
    PlayerControl::VehicleSpeedText::DebugBuild = debugBuild_;
    WorldFixture::TearDown();
  }
  zk::GameObject* label(bool debugBuild) {
    PlayerControl::VehicleSpeedText::DebugBuild = debugBuild;
    zk::GameObject* go = make("Speed");
    go->addComponent<zk::ui::Label>()->setText("speed");
    go->addComponent<PlayerControl::VehicleSpeedText>();
    return go;
  }
  bool debugBuild_ = PlayerControl::VehicleSpeedText::DebugBuild;
};

TEST_F(VehicleSpeedTextTest, ShowsTheSpeedWithTwoDecimalsInDebugBuilds) {
  zk::GameObject* go = label(true);
  auto* text = go->getComponent<zk::ui::Label>();
  step();
  EXPECT_EQ(text->text(), "");
  for (auto [speed, shown] : {std::pair{75.456f, "75.46"}, {0.0f, "0.00"}, {3.0f, "3.00"}}) {
    GameManager::VehicleCurrentSpeed.Fire(speed);
    step();
    EXPECT_EQ(text->text(), shown);
  }
}

TEST_F(VehicleSpeedTextTest, RemovesItsOwnObjectInOtherBuilds) {
  zk::Ref<zk::GameObject> go = label(false);
  step();
  EXPECT_FALSE(go);
  GameManager::VehicleCurrentSpeed.Fire(12);
  step();  // no listener left to reach a freed label
}

}  // namespace
