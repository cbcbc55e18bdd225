#pragma once
// The camera follows the vehicle with a framing per phase of the run, eased toward each new framing; shifts and
// missed shifts kick its field of view outward for a moment.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace zk {
class Rigidbody;
class Camera;
}  // namespace zk

namespace PlayerControl {

class Vehicle;

struct PlayerCameraConfig {
  // The behind-player framing when none is authored: where the scene first places the camera, 4 m above and
  // 10 m behind the rider, so the first frames do not jump.
  static constexpr zk::Vector3 kFallbackBehindPlayerOffset{0, 4, -10};

  float PositionSmooth = 0.4f;
  float OffsetSmooth = 1;
  float LookOffsetSmooth = 1;
  float RotationSmooth = 10;
  float FovMaxShiftWhenSwitchGear = 20;
  float FovShiftDurationWhenSwitchGear = 0.6f;
  float FovShiftStayDurationWhenSwitchGear = 0.6f;
  float FovShiftBackDurationWhenSwitchGear = 0.6f;
  zk::tween::Ease FovShiftEaseWhenSwitchGear = zk::tween::Ease::Linear;
  float FovShiftWhenMissingShift = 10;
  float FovShiftDurationWhenMissingShift = 1;
  float FovShiftBackDurationWhenMissingShift = 1;
  zk::Vector3 Offset_default{0, 0, 0};
  std::vector<zk::Vector3> OffsetList_behindPlayer{kFallbackBehindPlayerOffset};  // never empty: see below
  float PositionSmooth_behindPlayer = 1;
  float OffsetSmooth_behindPlayer = 1;
  zk::Vector3 Offset_fromSide{12.4f, 27.9f, -28.5f};
  zk::Vector3 Offset_inFlight{16.4f, 37.9f, -38.5f};
  zk::Vector3 Offset_afterFirstLanding{0, 0, 0};
  zk::Vector3 Offset_whenStopped{0, 10, 15};
  zk::Vector3 LookOffset_default{0, 0, 0};
  zk::Vector3 LookOffset_behindPlayer{0, 0, 4};
  zk::Vector3 LookOffset_fromSide{0, 0, 2};
  zk::Vector3 LookOffset_inFlight{0, 0, 2};
  zk::Vector3 LookOffset_afterFirstLanding{0, 0, 0};
  zk::Vector3 LookOffset_whenStopped{0, 0, -4};

  // An empty behind-player list gets the fallback offset, and `source` (an asset, or the camera) an error.
  void EnsureBehindPlayerOffset(std::string_view source);
};

class PlayerCamera : public zk::Component {
 public:
  enum class State : int32_t {
    Default = 0,
    BehindPlayer = 1,
    FromSide = 2,
    InFlight = 3,
    AfterFirstLanding = 4,
    WhenStopped = 5
  };

  PlayerCameraConfig _config;

  void SetTarget(Vehicle* player);
  void Reset() { SetState(State::BehindPlayer, true); }
  void SetState(State newState, bool force);
  void SetTargetOffset(zk::Vector3 offset, bool forceApplying);
  void SetTargetLookOffset(zk::Vector3 lookOffset, bool forceApplying);
  State CurrentState() const { return _currentState; }
  int currentPointIndex() const { return _currentPointIdx; }
  zk::Vector3 currentOffset() const { return _currentOffset; }
  zk::Vector3 targetOffset() const { return _targetOffset; }
  float initialFov() const { return _initialFov; }

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  zk::Vector3 OffsetOf(State s) const;
  zk::Vector3 LookOffsetOf(State s) const;
  void OnGearboxShifted(float gearProgress);
  void OnMissingShift();
  float fov() const;
  void setFov(float v);

  Vehicle* _player = nullptr;
  zk::Ref<zk::Component> playerRef_;
  State _currentState = State::Default;
  zk::Vector3 _currentOffset, _targetOffset;
  zk::Vector3 _currentLookOffset, _targetLookOffset;
  zk::Camera* _camera = nullptr;
  zk::Rigidbody* _rigid = nullptr;
  float _initialFov = 60;
  zk::Vector3 _targetPosition;
  zk::Quaternion _targetRotation;
  int _currentPointIdx = 0;
  zk::tween::Sequence _fovSeq;
  bool signalsBound_ = false;
  uint64_t downhillHandler_ = 0, jumpedHandler_ = 0, finishedHandler_ = 0;
  void unbindVehicle();
};

}  // namespace PlayerControl
