/*
 * Turns the vehicle's events into a pair of target offsets and closes the gap to them in fixed
 * steps. SetTarget hooks the camera to a vehicle; the vehicle's events then call SetState, which
 * only stores new targets unless it is forced, and fixedUpdate eases the current offsets, moves
 * the camera and turns it to the look point. Nothing moves until a target with a rigid body is
 * set. The field of view runs apart from this: gearbox signals start a tween sequence that ends at
 * _initialFov.
 */
#include "game/run/player_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_facade.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"

namespace PlayerControl {

using zk::Quaternion;
using zk::Vector3;

void PlayerCameraConfig::EnsureBehindPlayerOffset(std::string_view source) {
  if (!OffsetList_behindPlayer.empty()) return;
  const Vector3 o = kFallbackBehindPlayerOffset;
  zk::log::get("camera")->error("{}: the behind-player offset list is empty; using ({}, {}, {})", source, o.x, o.y,
                                o.z);
  OffsetList_behindPlayer.push_back(o);
}

void PlayerCamera::awake() {
  _camera = getComponent<zk::Camera>();
  _rigid = getComponent<zk::Rigidbody>();
  if (_camera) _initialFov = _camera->fieldOfView();
  _config.EnsureBehindPlayerOffset("PlayerCamera");
}

void PlayerCamera::onDestroy() { unbindVehicle(); }

// The handlers come off through playerRef_, not _player; when the reference gives null there is
// nothing to detach. SetTarget runs this before it stores the new vehicle, so the old one can no
// longer change the framing.
void PlayerCamera::unbindVehicle() {
  if (Vehicle* v = static_cast<Vehicle*>(playerRef_.get())) {
    v->OnCarStartedDownhill.remove(downhillHandler_);
    v->OnCarJumped.remove(jumpedHandler_);
    v->OnCarFinished.remove(finishedHandler_);
  }
  playerRef_.reset();
}

float PlayerCamera::fov() const { return _camera ? _camera->fieldOfView() : _initialFov; }
void PlayerCamera::setFov(float v) {
  if (_camera) _camera->setFieldOfView(v);
}

void PlayerCamera::SetTarget(Vehicle* player) {
  unbindVehicle();
  _player = player;
  playerRef_ = player;
  // A null target only detaches: with _player null, fixedUpdate returns early and the camera stays
  // where it is.
  if (!player) return;
  zk::Ref<PlayerCamera> self(this);
  downhillHandler_ = player->OnCarStartedDownhill.add([self] {
    if (self) self->SetState(State::FromSide, false);
  });
  jumpedHandler_ = player->OnCarJumped.add([self] {
    if (self) self->SetState(State::InFlight, false);
  });
  finishedHandler_ = player->OnCarFinished.add([self] {
    if (self) self->SetState(State::WhenStopped, false);
  });
  // These signals are static and do not depend on the vehicle, so one subscription per camera is
  // enough; subscribing on every SetTarget would run the handlers once for each target set so far.
  if (!signalsBound_) {
    signalsBound_ = true;
    GameManager::GearboxShifted
        .Subscribe([self](const float& p) {
          if (self) self->OnGearboxShifted(p);
        })
        .addTo(this);
    GameManager::MissingShift
        .Subscribe([self] {
          if (self) self->OnMissingShift();
        })
        .addTo(this);
  }
}

Vector3 PlayerCamera::OffsetOf(State s) const {
  switch (s) {
    case State::BehindPlayer:
      // Needs a non-empty list, which SetState ensures just before it calls this.
      return _config.OffsetList_behindPlayer[0];
    case State::FromSide:
      return _config.Offset_fromSide;
    case State::InFlight:
      return _config.Offset_inFlight;
    case State::AfterFirstLanding:
      return _config.Offset_afterFirstLanding;
    case State::WhenStopped:
      return _config.Offset_whenStopped;
    default:
      return _config.Offset_default;
  }
}

Vector3 PlayerCamera::LookOffsetOf(State s) const {
  switch (s) {
    case State::BehindPlayer:
      return _config.LookOffset_behindPlayer;
    case State::FromSide:
      return _config.LookOffset_fromSide;
    case State::InFlight:
      return _config.LookOffset_inFlight;
    case State::AfterFirstLanding:
      return _config.LookOffset_afterFirstLanding;
    case State::WhenStopped:
      return _config.LookOffset_whenStopped;
    default:
      return _config.LookOffset_default;
  }
}

void PlayerCamera::SetTargetOffset(Vector3 offset, bool forceApplying) {
  _targetOffset = offset;
  if (forceApplying) _currentOffset = offset;
}

void PlayerCamera::SetTargetLookOffset(Vector3 lookOffset, bool forceApplying) {
  _targetLookOffset = lookOffset;
  if (forceApplying) _currentLookOffset = lookOffset;
}

// Asking for the current state returns at once, even with force, so the offsets keep their
// progress. Without force only the targets change and fixedUpdate does the easing.
void PlayerCamera::SetState(State newState, bool force) {
  if (newState == _currentState) return;
  _config.EnsureBehindPlayerOffset("PlayerCamera");  // the config may have been replaced since awake
  // The walk through the list restarts at its first point, the one OffsetOf returns.
  if (newState == State::BehindPlayer) _currentPointIdx = 0;
  SetTargetOffset(OffsetOf(newState), force);
  SetTargetLookOffset(LookOffsetOf(newState), force);
  // A forced change skips the easing. The current offsets already equal the targets here, so the
  // final pose follows from the vehicle's position; it goes to both the body and the transform so
  // that neither keeps the old place.
  if (force && _player && _player->Rigid()) {
    Vector3 vehiclePos = _player->Rigid()->position();
    _targetPosition = vehiclePos + _targetOffset;
    _targetRotation = Quaternion::lookRotation(vehiclePos + _currentLookOffset - _targetPosition, Vector3::up());
    if (_rigid) {
      _rigid->setPosition(_targetPosition);
      _rigid->setRotation(_targetRotation);
    }
    transform().setPosition(_targetPosition);
    transform().setRotation(_targetRotation);
  }
  _currentState = newState;
}

void PlayerCamera::fixedUpdate() {
  if (!_player || !_player->Rigid()) return;
  float dt = world().time().fixedDeltaTime;
  bool behind = _currentState == State::BehindPlayer;
  if (behind) {
    // Moves at a constant speed, unlike the lerp below: at 1 unit per second, a point 3 units away
    // takes about 3 seconds.
    _currentOffset = Vector3::moveTowards(_currentOffset, _targetOffset, _config.OffsetSmooth_behindPlayer * dt);
    // A squared distance under 0.01 means closer than 0.1 units. The next point then becomes the
    // target, wrapping at the end: with three points, index 2 goes to (2 + 1) % 3 = 0. With one
    // point the index stays 0 and the offset settles there.
    if ((_currentOffset - _targetOffset).sqrMagnitude() < 0.01f) {
      _currentPointIdx = (_currentPointIdx + 1) % int(_config.OffsetList_behindPlayer.size());
      _targetOffset = _config.OffsetList_behindPlayer[size_t(_currentPointIdx)];
    }
  } else {
    // Covers a share of the remaining gap: with OffsetSmooth 1 and a step of 0.02 s that is 2% per
    // step, quick at first and slow near the end.
    _currentOffset = Vector3::lerp(_currentOffset, _targetOffset, _config.OffsetSmooth * dt);
  }
  _currentLookOffset = Vector3::lerp(_currentLookOffset, _targetLookOffset, _config.LookOffsetSmooth * dt);
  Vector3 vehiclePos = _player->Rigid()->position();
  _targetPosition = vehiclePos + _currentOffset;
  Vector3 lookPoint = vehiclePos + _currentLookOffset;
  Vector3 here = _rigid ? _rigid->position() : transform().position();
  // Aims from where the camera is now, not from _targetPosition, because the camera trails that
  // point and would otherwise look past the vehicle while catching up.
  _targetRotation = Quaternion::lookRotation(lookPoint - here, Vector3::up());
  float smooth = behind ? _config.PositionSmooth_behindPlayer : _config.PositionSmooth;
  Vector3 next = Vector3::lerp(here, _targetPosition, smooth * dt);
  Quaternion current = _rigid ? _rigid->rotation() : transform().rotation();
  Quaternion nextRot = Quaternion::lerp(current, _targetRotation, _config.RotationSmooth * dt);
  if (_rigid) {
    _rigid->movePosition(next);
    _rigid->setRotation(nextRot);
  } else {
    transform().setPosition(next);
    transform().setRotation(nextRot);
  }
}

void PlayerCamera::OnGearboxShifted(float gearProgress) {
  // The running sequence has to go first, or two would write the field of view at once. The
  // widened value builds on _initialFov, not on the current one, so quick shifts do not add up.
  _fovSeq.kill(false);
  float widened = _initialFov + _config.FovMaxShiftWhenSwitchGear * std::clamp(gearProgress, 0.0f, 1.0f);
  zk::Ref<PlayerCamera> self(this);
  auto get = [self] { return self ? self->fov() : 0.0f; };
  auto set = [self](float v) {
    if (self) self->setFov(v);
  };
  _fovSeq = zk::tween::sequence();
  _fovSeq.append(zk::tween::to(get, set, widened, _config.FovShiftDurationWhenSwitchGear)
                     .setEase(_config.FovShiftEaseWhenSwitchGear));
  _fovSeq.appendInterval(_config.FovShiftStayDurationWhenSwitchGear);
  _fovSeq.append(zk::tween::to(get, set, _initialFov, _config.FovShiftBackDurationWhenSwitchGear));
  _fovSeq.setTarget(this);
}

void PlayerCamera::OnMissingShift() {
  _fovSeq.kill(false);
  zk::Ref<PlayerCamera> self(this);
  auto get = [self] { return self ? self->fov() : 0.0f; };
  auto set = [self](float v) {
    if (self) self->setFov(v);
  };
  _fovSeq = zk::tween::sequence();
  _fovSeq.append(zk::tween::to(get, set, _initialFov + _config.FovShiftWhenMissingShift,
                               _config.FovShiftDurationWhenMissingShift));
  _fovSeq.append(zk::tween::to(get, set, _initialFov, _config.FovShiftBackDurationWhenMissingShift));
  _fovSeq.setTarget(this);
}

}  // namespace PlayerControl
