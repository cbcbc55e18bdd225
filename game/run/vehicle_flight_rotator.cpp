/*
 * Each time the component is enabled, two endless routines start, one for yaw and one for roll,
 * and they run until it is disabled. Sway picks the targets and MoveTo walks the angle to each
 * one, a step per frame.
 */
#include "game/run/vehicle_flight_rotator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "game/run/custom_time.h"

namespace PlayerControl {

using TimeManagement::CustomTime;

namespace {

// An Euler angle read back in [0, 360), as a signed angle in (-180, 180].
float signedAngle(float degrees) {
  // Signed angles let MoveTo cross straight the short way: 357 becomes -3, so a target of 4 is 7
  // degrees off, not 353.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

float& component(zk::Vector3& v, int axis) { return axis == 1 ? v.y : v.z; }

}  // namespace

void VehicleFlightRotator::onEnable() {
  _rotate_cor_y = startRoutine(Sway(1, _flightRotationPars.Yaw));
  _rotate_cor_z = startRoutine(Sway(2, _flightRotationPars.Roll));
}

// Disabling a component alone would leave its routines running; the angles stay where the sway left them.
void VehicleFlightRotator::onDisable() {
  stopRoutine(_rotate_cor_y);
  stopRoutine(_rotate_cor_z);
  _rotate_cor_y = {};
  _rotate_cor_z = {};
}

zk::Routine VehicleFlightRotator::Sway(int axis, VehicleFlightRotationByAxisParameters pars) {
  zk::Random& random = world().random();
  float target = random.range(pars.AmplitudeMin, pars.AmplitudeMax);
  if (!(random.value() < 0.5f)) target = -target;
  while (true) {
    co_await MoveTo(axis, target, pars.Speed);
    float magnitude = random.range(pars.AmplitudeMin, pars.AmplitudeMax);
    // Positive amplitudes put each new target across zero, so MoveTo has a distance to cover and
    // waits at least a frame.
    target = target > 0 ? -magnitude : magnitude;
  }
}

zk::Routine VehicleFlightRotator::MoveTo(int axis, float target, float speed) {
  zk::Transform& t = transform();
  zk::Vector3 e0 = t.eulerAngles();
  float angle = signedAngle(component(e0, axis));
  while (!zk::mathf::approximately(angle, target)) {
    angle = zk::mathf::moveTowards(angle, target, CustomTime::deltaTime() * speed);
    // Read afresh each frame, so the yaw and roll routines keep each other's latest angle.
    zk::Vector3 e = t.eulerAngles();
    component(e, axis) = angle;
    t.setEulerAngles(e);
    co_await zk::WaitFrame{};
  }
}

}  // namespace PlayerControl
