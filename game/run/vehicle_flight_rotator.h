#pragma once
// Turns the ride in the air after the take-off. The vehicle switches it on at the take-off and off at rest;
// until the flight's rotation is written it only carries that switch.
#include "engine/core/component.h"

namespace PlayerControl {

class VehicleFlightRotator : public zk::Component {};

}  // namespace PlayerControl
