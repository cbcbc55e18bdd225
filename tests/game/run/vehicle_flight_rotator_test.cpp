/*
 * Lets the flight rotator sway an otherwise still object and reads the resulting angles frame by
 * frame. The fixture gives yaw and roll the same amplitude range of 3 to 5 and leaves the rotator
 * disabled, so each test starts the sway itself. One test collects the turning points of both
 * axes; the others compare angles before and after disabling or pausing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/physics_system.h"
#include "game/run/custom_time.h"
#include "game/run/vehicle_flight_rotator.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::VehicleFlightRotator;

// Brings angles from the 0 to 360 range to both sides of zero, so 357 becomes -3 and amplitudes
// can be compared by absolute value; 180 stays 180.
float signedDegrees(float a) { return a > 180 ? a - 360 : a; }

class FlightRotatorTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world().system<zk::PhysicsSystem>();
    TimeManagement::CustomTime::Init();
    go = make("Vehicle");
    rotator = go->addComponent<VehicleFlightRotator>();
    rotator->setEnabled(false);
    for (auto* axis : {&rotator->_flightRotationPars.Yaw, &rotator->_flightRotationPars.Roll}) {
      axis->AmplitudeMin = 3;
      axis->AmplitudeMax = 5;
      axis->Speed = 30;
    }
  }
  zk::Vector3 euler() const {
    zk::Vector3 e = go->transform().eulerAngles();
    return {signedDegrees(e.x), signedDegrees(e.y), signedDegrees(e.z)};
  }

  zk::GameObject* go = nullptr;
  VehicleFlightRotator* rotator = nullptr;
};

// The angles where one axis turned back: the ends of its swings.
struct SwingEnds {
  std::vector<float> ends;
  float last = 0;
  int direction = 0;
  // An end is recorded once the angle has moved back from it: 0, 2, 4, 3 records 4. Frames without
  // movement are skipped, and a swing still under way is not recorded.
  void add(float angle) {
    float d = angle - last;
    if (d != 0) {
      int dir = d > 0 ? 1 : -1;
      if (direction != 0 && dir != direction) ends.push_back(last);
      direction = dir;
    }
    last = angle;
  }
};

TEST_F(FlightRotatorTest, YawAndRollSwingToAlternateSidesBetweenMinAndMax) {
  rotator->setEnabled(true);
  SwingEnds yaw, roll;
  for (int frame = 0; frame < 60 * 20; frame++) {
    step();
    zk::Vector3 e = euler();
    EXPECT_NEAR(e.x, 0, 1e-3f) << "the pitch is left alone";
    yaw.add(e.y);
    roll.add(e.z);
  }
  for (const SwingEnds* axis : {&yaw, &roll}) {
    ASSERT_GE(axis->ends.size(), 10u);
    for (size_t i = 0; i < axis->ends.size(); i++) {
      float a = axis->ends[i];
      EXPECT_GE(std::abs(a), 3 - 1e-3f) << "swing " << i;
      EXPECT_LE(std::abs(a), 5 + 1e-3f) << "swing " << i;
      if (i > 0) {
        EXPECT_NE(a > 0, axis->ends[i - 1] > 0) << "swing " << i << " stays on the side of the last";
      }
    }
  }
}

TEST_F(FlightRotatorTest, DisablingStopsTheSwayWhereItIs) {
  rotator->setEnabled(true);
  stepSeconds(1.3f);
  rotator->setEnabled(false);
  zk::Vector3 held = euler();
  // Makes sure the sway had left the centre, since a rotator that never moved would also pass the
  // checks below.
  EXPECT_GT(std::abs(held.y), 0.5f);
  stepSeconds(2);
  EXPECT_FLOAT_EQ(euler().y, held.y);
  EXPECT_FLOAT_EQ(euler().z, held.z);
}

TEST_F(FlightRotatorTest, TheLocalPauseFreezesTheSway) {
  rotator->setEnabled(true);
  stepSeconds(0.5f);
  // The rotator stays enabled here, so only the game clock can be what stops it.
  TimeManagement::CustomTime::SetLocalTimeScale(0);
  zk::Vector3 held = euler();
  stepSeconds(1);
  EXPECT_FLOAT_EQ(euler().y, held.y);
  TimeManagement::CustomTime::SetLocalTimeScale(1);
  stepSeconds(0.2f);
  EXPECT_NE(euler().y, held.y);
}

}  // namespace
