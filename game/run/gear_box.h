#pragma once
// The gearbox: judges the player's shifts against its windows and sets the target speed.
#include "game/run/signal.h"

namespace PlayerControl {

class GearBox {
 public:
  enum class State : int32_t {
    Undefined = 0,
    Standby = 1,
    Starting = 2,
    PrepareForGear = 3,
    Running = 4,
    Cooldown = 5,
    NitroBoost = 6,
    Destroy = 7,
    TooSlow = 8,
    Finish = 9,
    MissingShift = 10,
  };
  struct StateChange {
    State oldState = State::Undefined;
    State newState = State::Undefined;
    bool operator==(const StateChange&) const = default;
  };

  // Every accepted shift, the silent first shift included.
  static inline SignalsFramework::Signal<> GearSwitched;
};

}  // namespace PlayerControl
