#pragma once
// Sways the ride in the air: from the take-off to rest the vehicle switches it on, and it swings the yaw and the
// roll back and forth between random amplitudes on the game clock, so the local pause freezes it.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace PlayerControl {

struct VehicleFlightRotationByAxisParameters {
  float AmplitudeMin = 3;  // degrees from straight
  float AmplitudeMax = 5;
  float Speed = 3;  // degrees per second of game time
};

// Pitch is kept for the designer data's shape; the sway leaves the pitch alone.
struct VehicleFlightRotationParameters {
  VehicleFlightRotationByAxisParameters Pitch, Yaw, Roll;
};

class VehicleFlightRotator : public zk::Component {
 public:
  VehicleFlightRotationParameters _flightRotationPars;

  void onEnable() override;
  void onDisable() override;

 private:
  // Swings one Euler axis (1 yaw, 2 roll) forever, each target on the other side of straight.
  zk::Routine Sway(int axis, VehicleFlightRotationByAxisParameters pars);
  zk::Routine MoveTo(int axis, float target, float speed);

  zk::RoutineHandle _rotate_cor_y, _rotate_cor_z;
};

}  // namespace PlayerControl
