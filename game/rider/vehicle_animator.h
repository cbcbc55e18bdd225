#pragma once
// Drives the rider's animator from the run: a missed shift, the splash landing, riding on water and the
// vehicle's trick requests. The rider model can change under it (skins, riders), so it finds the animator
// again whenever the skin setter reports a new model.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/string_id.h"
#include "game/rider/trick.h"

namespace Skins {
class PlayerSkinSetter;
}

namespace PlayerControl {

class VehicleAnimator : public zk::Component {
 public:
  zk::StringId _doTrickHash = zk::stringId("DoTrick");
  zk::StringId _failedSwitchHash = zk::stringId("FailedSwitch");
  zk::StringId _waterLandingHash = zk::stringId("WaterLanding");
  zk::StringId _waterTouchHash = zk::stringId("WaterTouch");
  zk::StringId _trickRunningHash = zk::stringId("TrickRunning");
  // The lean clips follow the flight's roll: at this many degrees the rider leans fully.
  zk::StringId _leanHash = zk::stringId("Lean");
  float _fullLeanDegrees = 5;
  float _leanSmoothing = 0.25f;  // seconds of game time

  // A request during a trick, or while one is still waiting to start, is dropped.
  void TryToLaunchTrick();
  bool TrickRunning() const;
  bool WaitingForTrick() const;

  zk::anim::Animator* CurrentAnimator() const { return _animator.get(); }

  void awake() override;
  void start() override;
  void update() override;

 private:
  void FindAnimator();

  // Weak: the skin setter destroys the rider it replaces before the change report reaches us.
  zk::Ref<zk::anim::Animator> _animator;
  Skins::PlayerSkinSetter* _playerSkinSetter = nullptr;
  float _lean = 0;
  Trick _trick;
};

}  // namespace PlayerControl
