#include "game/rider/vehicle_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/rider/player_skin_setter.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"

namespace PlayerControl {

void VehicleAnimator::awake() {
  _playerSkinSetter = getComponentInChildren<Skins::PlayerSkinSetter>(true);
  zk::Ref<VehicleAnimator> self(this);
  auto refind = [self](const std::string&) {
    if (self) self->FindAnimator();
  };
  Skins::PlayerSkinSetter::CharacterChanged.Subscribe(refind).addTo(this);
  Skins::PlayerSkinSetter::SkinChanged.Subscribe(refind).addTo(this);
  GameManager::MissingShift
      .Subscribe([self] {
        if (self && self->_animator) self->_animator->setTrigger(self->_failedSwitchHash);
      })
      .addTo(this);
  GameManager::WaterLanding
      .Subscribe([self] {
        if (self && self->_animator) self->_animator->setTrigger(self->_waterLandingHash);
      })
      .addTo(this);
  GameManager::WaterTouch
      .Subscribe([self](const bool& v) {
        if (self && self->_animator) self->_animator->setBool(self->_waterTouchHash, v);
      })
      .addTo(this);
}

// A rider already on the vehicle when the scene starts is driven without waiting for a change report.
void VehicleAnimator::start() {
  if (!_animator) FindAnimator();
}

void VehicleAnimator::FindAnimator() {
  zk::anim::Animator* found =
      _playerSkinSetter ? _playerSkinSetter->getComponentInChildren<zk::anim::Animator>() : nullptr;
  if (found == _animator.get()) return;
  if (_animator) _animator->setBehaviour(Trick::kMachineBehaviour, nullptr);
  _animator = zk::Ref<zk::anim::Animator>(found);
  if (found) found->setBehaviour(Trick::kMachineBehaviour, &_trick);
}

void VehicleAnimator::update() {
  if (!_animator) return;
  _animator->setSpeed(TimeManagement::CustomTime::timeScale());
  // Smoothed: the physics step and the sway write the rotation at different moments of a frame, and the raw
  // roll would flick the rider between the seat and a lean from one frame to the next.
  const float target =
      std::clamp(zk::mathf::deltaAngle(0, transform().eulerAngles().z) / _fullLeanDegrees, -1.0f, 1.0f);
  const float dt = TimeManagement::CustomTime::deltaTime();
  _lean += (target - _lean) * std::min(1.0f, _leanSmoothing > 0 ? dt / _leanSmoothing : 1.0f);
  _animator->setFloat(_leanHash, _lean);
}

void VehicleAnimator::TryToLaunchTrick() {
  if (!_animator || TrickRunning() || WaitingForTrick()) return;
  _animator->setTrigger(_doTrickHash);
}

bool VehicleAnimator::TrickRunning() const { return _animator && _animator->getBool(_trickRunningHash); }

bool VehicleAnimator::WaitingForTrick() const { return _animator && _animator->isTriggerSet(_doTrickHash); }

}  // namespace PlayerControl
