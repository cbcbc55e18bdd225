/*
 * Declares the ride's states, its tuning values and the ways to drive it. Outside code steers it
 * through TapControl, the two ramp calls and ResetCarPosition, all of which lead to SetState. It
 * reports back in two ways: events belong to one vehicle and need a pointer to it, while the
 * static signals reach listeners that hold none. The private fields keep the start pose and the
 * progress of the current run.
 */
#pragma once
// The player's ride: the tube with its rider. It drives the rigid body along the downhill and the tube at the
// gearbox's speed, over the trampoline, then leaves it to physics for the flight, the landing and the glide.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_material.h"
#include "engine/reactive/subscription.h"
#include "game/core/event.h"
#include "game/core/signal.h"
#include "game/run/gear_box.h"
#include "game/run/vehicle_flight_rotator.h"

namespace zk {
class Rigidbody;
class Collider;
class GameObject;
}  // namespace zk

namespace WaterControl {
class FloatingObject;
}

namespace PlayerControl {

class Vehicle : public zk::Component {
 public:
  // The numbers do not follow the run: WaitForJump (6) normally comes before PrepareForJump (4),
  // so states must not be compared with < or >.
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
  struct TricksParameters {
    float MinIntervalBetweenTricks = 0.5f;
    float MaxIntervalBetweenTricks = 2.5f;
    float MinTrickHeight = 10;
  };
  struct VehiclePhysicsMaterialParameters {
    zk::physics::PhysicsMaterial InitialMaterial;
    float FrictionIncreaseCeilPosY = 0.94f;
    float DynamicFrictionIncreaseSpeed = 1;
    float StaticFrictionIncreaseSpeed = 1;
  };

  // Shared by all vehicles; the change carries the two states but not which vehicle it came from.
  static inline SignalsFramework::Signal<StateChange> StateChanged;
  static inline SignalsFramework::Signal<> AcrobaticTrickDone;
  static inline SignalsFramework::Signal<> BoostReceived;  // fired by the gearbox

  // Designer values.
  float maxTopHeight = 200;
  // Both curves map progress from 0 to 1 to a height. Only their slope is used, so raising a whole
  // curve changes nothing.
  zk::AnimationCurve _downhillCurve;
  zk::AnimationCurve _trampolineCurve;
  float _jumpToFlightRotSmooth = 1;
  zk::Vector3 _missingShiftEuler{-60, 0, 0};
  float _missingShiftDuration = 1;
  float _minWaterLandingSpeed = 3;
  float _minRelativeVelocityForObstacleCollisionEffect = 5;
  GearBox _gearBox;
  zk::Collider* _collider = nullptr;
  // In effect only while buoyancy is on; below the middle, it helps the floating ride stay
  // upright.
  zk::Vector3 _buoyanceCenterOfMass{0, -0.5f, 0};
  VehiclePhysicsMaterialParameters _physicsMaterialPars;
  // Vehicle uses just its length, as the rate at which the ride turns to its direction while
  // driven: (0, 0, 1) gives 1.
  zk::Vector3 JumpVector{0, 0, 1};
  float downhillLength = 100;
  zk::GameObject* _model = nullptr;
  TricksParameters _tricksParameters;
  float _minWaterLandingPeriod = 1;

  // Events.
  Event<> OnCarStartedDownhill;
  // Raised when the slope ends, not at the first tap; that one raises OnCarStartedDownhill.
  Event<> OnCarStarted;
  Event<> OnCarJumped;
  Event<> OnFinishFinalGear;
  Event<> OnCarFinished;
  Event<> OnReadyToJump;
  // Carries the downhill progress from 0 to 1, once per fixed step.
  Event<float> OnCarDescending;

  zk::Vector3 InitialPosition() const { return _initialPosition; }
  // Measured along z only, so height and sideways drift do not count; refreshed in each fixed
  // step.
  float Distance() const { return distance; }
  State CurrentState() const { return state; }
  zk::Rigidbody* Rigid() const { return body; }
  GearBox& GetGearBox() { return _gearBox; }

  void SetState(State newState);
  void TapControl();
  void ResetCarPosition();
  void OnEnterRamp() { SetState(State::PrepareForJump); }
  void OnLeaveRamp() { SetState(State::WaitForStop); }

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const zk::Collision& c) override;
  void onCollisionExit(const zk::Collision& c) override;
  void onTriggerEnter(zk::Collider& other) override;

 private:
  zk::Vector3 CurveDirection(const zk::AnimationCurve& curve, float t) const;
  zk::Vector3 DownhillDirection(float z) const;
  zk::Vector3 TrampolineDirection(float z) const;
  void Drive(zk::Vector3 direction);
  void BlendRotationTowards(zk::Vector3 forward, float rate);
  void Motion();
  void DownhillProgress();
  void RestDetection();
  void FrictionBuildUp();
  void ActivateBuoyancy(bool on);
  void OnGearBoxFinished(bool isDestroyed);
  void DoTrick();
  void OnMissingShift();
  zk::Routine DoTricks();

  float distance = 0;
  float distanceCalcStartZ = 0;
  // Null when the object has no rigid body; callers of Rigid() have to check.
  zk::Rigidbody* body = nullptr;
  WaterControl::FloatingObject* _floatingObject = nullptr;
  zk::Ref<VehicleFlightRotator> _flightRotator;
  State state = State::Undefined;
  // Remembers a gearbox that ended before Running was reached.
  bool _gearBoxFinished = false;
  zk::Vector3 _initialPosition;
  zk::Quaternion _initialRotation;
  uint32_t _initialConstraints = 0;
  zk::RoutineHandle _doTricks;
  float _lastWaterLandingTime = 0;
};

}  // namespace PlayerControl
