#pragma once
// The player's vehicle: the tube and its rider.
#include "engine/core/component.h"
#include "game/run/signal.h"

namespace PlayerControl {

class Vehicle : public zk::Component {
 public:
  enum class State : int32_t {
    Undefined = 0,
    Ready = 1,
    PrepareForGear = 2,
    Running = 3,
    PrepareForJump = 4,
    Crash = 5,
    WaitForJump = 6,
    WaitForStop = 7,
    Finished = 8,
  };
  struct StateChange {
    State previousState = State::Undefined;
    State newState = State::Undefined;
    bool operator==(const StateChange&) const = default;
  };

  static inline SignalsFramework::Signal<StateChange> StateChanged;
  static inline SignalsFramework::Signal<> AcrobaticTrickDone;
  static inline SignalsFramework::Signal<> BoostReceived;  // fired by the gearbox
};

}  // namespace PlayerControl
