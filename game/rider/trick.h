#pragma once
// Behaviour of the rider controller's trick machine: picks which trick plays on entering it and reports
// whether one is playing, which the vehicle animator reads before asking for the next.
#include "engine/anim/state_behaviour.h"
#include "engine/core/string_id.h"

namespace PlayerControl {

class Trick : public zk::anim::StateBehaviour {
 public:
  static constexpr zk::StringId kMachineBehaviour = zk::stringId("Trick");

  int _animationsCount = 3;
  zk::StringId _trickIdxHash = zk::stringId("TrickIdx");
  zk::StringId _trickRunningHash = zk::stringId("TrickRunning");

  void onMachineEnter(zk::anim::Animator& animator) override;
  void onStateExit(zk::anim::Animator& animator, int state) override;
};

}  // namespace PlayerControl
