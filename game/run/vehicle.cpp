/*
 * Runs the ride as a state machine. Taps, ramp calls, the gearbox and the checks in fixedUpdate
 * request changes through SetState, which does the work of entering a state and tells the
 * listeners. The gearbox advances per frame in update, while Motion reads its speed in fixed steps
 * and sets the body's velocity until take-off; after that physics carries the body and
 * RestDetection ends the run. ResetCarPosition puts back the pose, constraints and material for
 * the next run.
 */
#include "game/run/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/collision.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_facade.h"
#include "game/core/free_ability_signals.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/run/water/floating_object.h"
#include "game/world/obstacle.h"

namespace PlayerControl {

using TimeManagement::CustomTime;
using zk::Quaternion;
using zk::Vector3;

void Vehicle::awake() {
  body = getComponent<zk::Rigidbody>();
  _floatingObject = getComponent<WaterControl::FloatingObject>();
  _flightRotator = getComponent<VehicleFlightRotator>();
  if (body) {
    // ResetCarPosition and ActivateBuoyancy restore these values, so they must be read before
    // anything moves or unlocks the body.
    _initialPosition = body->position();
    _initialRotation = body->rotation();
    _initialConstraints = body->constraints();
  } else {
    zk::log::get("vehicle")->error("the vehicle has no rigid body");
  }
  _gearBox.setOwner(this);
  _gearBox.OnFinished.add([this](bool destroyed) { OnGearBoxFinished(destroyed); });
  // A gearbox that ends too slow raises nothing; the run still has to end, so it goes on as after a finish:
  // the trampoline comes, and the ride takes off at the speed it has left.
  _gearBox.OnStateChangeAsObservable()
      .subscribe([this](const GearBox::StateChange& c) {
        if (c.newState == GearBox::State::TooSlow) OnGearBoxFinished(false);
      })
      .addTo(this);
  zk::Ref<Vehicle> self(this);
  GameManager::MissingShift
      .Subscribe([self] {
        if (self) self->OnMissingShift();
      })
      .addTo(this);
  Abilities::FreeAbilitySignals::GetBoost
      .Subscribe([self](Abilities::AbilityButton* const&) {
        if (!self) return;
        RunLinks::get().trackCustomEvent("freePowerUpUse", true);
        self->_gearBox.BoostReceived();
      })
      .addTo(this);
  // Leaves start() a real change to make: SetState ignores a request for the current state, so
  // Ready would otherwise not be announced.
  state = State::Undefined;
}

void Vehicle::start() { SetState(State::Ready); }

void Vehicle::update() { _gearBox.Update(CustomTime::deltaTime()); }

void Vehicle::fixedUpdate() {
  if (!body) return;
  // Motion acts on the state as it stands at the start of the step; a change made by the checks
  // below affects the movement from the next step on.
  Motion();
  if (state == State::PrepareForGear) DownhillProgress();
  if (state == State::WaitForStop) {
    RestDetection();
    FrictionBuildUp();
  }
  distance = body->position().z - distanceCalcStartZ;
  RunLinks::get().setProgressBarValue(distance);
}

// Takes the slope from two heights 0.1 apart around t and returns it as a unit vector, so the
// caller's speed is kept on any slope. If the curve drops from 0.6 to 0.5 between the two samples,
// the vector (0, -0.1, 0.1) becomes about (0, -0.71, 0.71), 45 degrees downward.
Vector3 Vehicle::CurveDirection(const zk::AnimationCurve& curve, float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  float a = curve.evaluate(t - 0.05f);
  float b = curve.evaluate(t + 0.05f);
  return Vector3(0, b - a, 0.1f).normalized();
}

Vector3 Vehicle::DownhillDirection(float z) const {
  return CurveDirection(_downhillCurve, (z - _initialPosition.z) / downhillLength);
}

Vector3 Vehicle::TrampolineDirection(float z) const {
  auto* gm = GameManager::Instance();
  float start = gm ? gm->DistancePrepareForJump : 0;
  float end = gm ? gm->DistanceWaitForStop : 1;
  // With a ramp from 500 to 520, z 510 gives 10 / 20 = 0.5. A span of zero cannot be divided by
  // and takes the end of the curve instead.
  float span = end - start;
  return CurveDirection(_trampolineCurve, span != 0 ? (z - start) / span : 1.0f);
}

// Turns by a share of the remaining angle per call, so a higher rate follows the slope more
// closely.
void Vehicle::BlendRotationTowards(Vector3 forward, float rate) {
  Quaternion target = Quaternion::lookRotation(forward, Vector3::up());
  body->setRotation(Quaternion::lerp(body->rotation(), target, rate * CustomTime::deltaTime()));
}

// Replaces the whole velocity, so whatever gravity or contacts added since the last step is
// dropped while the ride is driven.
void Vehicle::Drive(Vector3 d) {
  body->setVelocity(d * _gearBox.CurrentSpeed());
  BlendRotationTowards(d, JumpVector.magnitude());
}

void Vehicle::Motion() {
  Vector3 pos = body->position();
  float speed = _gearBox.CurrentSpeed();
  switch (state) {
    case State::PrepareForGear:
      Drive(DownhillDirection(pos.z));
      break;
    case State::Running:
    case State::WaitForJump:
      // From a height of 0.7 up, a downward part of a tenth of the speed brings the ride back to
      // the tube: at speed 20 it sinks at 2. Lower down the velocity is level.
      body->setVelocity(pos.y < 0.7f ? Vector3(0, 0, 1) * speed : Vector3(0, -0.1f, 1) * speed);
      BlendRotationTowards(Vector3::forward(), JumpVector.magnitude());
      if (pos.y >= 0.1f) body->addForce({0, -10, 0});
      break;
    case State::PrepareForJump:
      Drive(TrampolineDirection(pos.z));
      break;
    // Only the rotation is guided here; the velocity is left to physics, or the flight would have
    // no arc.
    case State::WaitForStop:
      BlendRotationTowards(Vector3::forward(), _jumpToFlightRotSmooth);
      break;
    default:
      break;
  }
  // Two ceilings: from maxTopHeight an extra force pulls the body down, and 400 is a hard limit on
  // its position. The hard limit leaves the velocity as it is.
  if (pos.y >= maxTopHeight) body->addForce({0, -10, 0});
  if (pos.y >= 400) body->setPosition({pos.x, 400, pos.z});
  GameManager::VehicleCurrentSpeed.Fire(body->velocity().magnitude());
}

void Vehicle::DownhillProgress() {
  float z = body->position().z;
  if (z >= downhillLength) {
    // Progress is sent as exactly 1 before the state changes, because a step can pass the end
    // without landing on it and listeners would miss the last value.
    OnCarDescending(1);
    _gearBox.SetCurrentStartSpeed(1);
    SetState(State::Running);
  } else {
    float p = std::clamp(z / downhillLength, 0.0f, 1.0f);
    OnCarDescending(p);
    _gearBox.SetCurrentStartSpeed(p);
  }
}

// Ends the run in three cases: slower than 2 while below a height of 5, fallen below -10, or
// moving backward faster than 0.1. The height condition keeps a slow moment high in the air from
// counting as a stop.
void Vehicle::RestDetection() {
  Vector3 v = body->velocity();
  float y = transform().position().y;
  if ((v.magnitude() < 2 && y < 5) || y < -10 || v.z < -0.1f) SetState(State::Finished);
}

// Makes the glide come to rest by raising friction while the body is low. At a rate of 1 and a
// step of 0.02 s, each step adds 0.02, or 1 per second. The increase stays on the collider until
// ResetCarPosition puts InitialMaterial back.
void Vehicle::FrictionBuildUp() {
  if (!_collider || body->position().y >= _physicsMaterialPars.FrictionIncreaseCeilPosY) return;
  zk::physics::PhysicsMaterial m = _collider->material();
  float step = world().time().fixedDeltaTime;
  m.dynamicFriction += _physicsMaterialPars.DynamicFrictionIncreaseSpeed * step;
  m.staticFriction += _physicsMaterialPars.StaticFrictionIncreaseSpeed * step;
  _collider->setMaterial(m);
}

// The work of the new state comes first, then StateChanged, and only then is state written, so
// handlers called from here still see the previous value in CurrentState().
void Vehicle::SetState(State newState) {
  if (newState == state) return;
  State previous = state;
  switch (newState) {
    case State::Ready:
      // Distance counts from where the body stands now, so it must already be at its start when
      // Ready is entered.
      distanceCalcStartZ = body ? body->position().z : 0;
      GameManager::WaterTouch.Fire(false);
      GameManager::Downhill.Fire(false);
      break;
    case State::PrepareForGear:
      OnCarStartedDownhill();
      GameManager::WaterTouch.Fire(true);
      GameManager::Downhill.Fire(true);
      _gearBox.Start();
      break;
    case State::Running:
      GameManager::Downhill.Fire(false);
      if (body) body->setUseGravity(true);
      OnCarStarted();
      // The gearbox can finish while the ride is still on the slope; OnGearBoxFinished then only
      // sets the flag, and the wait for the jump begins here. The nested call completes the
      // change, so StateChanged reports PrepareForGear to WaitForJump. Without the return, this
      // call would write Running over WaitForJump.
      if (_gearBoxFinished) {
        SetState(State::WaitForJump);
        return;
      }
      break;
    case State::PrepareForJump:
      RunLinks::get().increaseTotalLaunchCount();
      break;
    case State::WaitForJump:
      OnReadyToJump();
      break;
    case State::WaitForStop: {
      if (body) {
        auto* gm = GameManager::Instance();
        // Sets the launch velocity along the slope at the end of the trampoline curve, wherever on
        // the ramp the body is. This is the last time the gearbox's speed is applied before
        // physics takes over.
        Drive(TrampolineDirection(gm ? gm->DistanceWaitForStop : body->position().z));
        body->setUseGravity(true);
      }
      RunLinks::get().playSound("takeOff");
      // Stops a routine left from an earlier jump, or two would launch tricks side by side.
      if (_doTricks) stopRoutine(_doTricks);
      _doTricks = startRoutine(DoTricks());
      // Overrides the tilt that Drive has just blended in, so the flight starts level.
      if (body) body->setRotation(Quaternion::lookRotation(Vector3::forward()));
      if (_flightRotator) _flightRotator->setEnabled(true);
      OnCarJumped();
      GameManager::WaterTouch.Fire(false);
      break;
    }
    case State::Finished:
      if (body) {
        // Stops the body before buoyancy frees its rotation, so that it does not go on spinning
        // from the glide.
        body->setVelocity({});
        body->setAngularVelocity({});
      }
      ActivateBuoyancy(true);
      OnCarFinished();
      _gearBox.Stop();
      GameManager::WaterTouch.Fire(false);
      if (_doTricks) stopRoutine(_doTricks);
      _doTricks = {};
      DoTrick();
      if (_flightRotator) _flightRotator->setEnabled(false);
      break;
    default:
      break;
  }
  StateChanged.Fire({previous, newState});
  state = newState;
  if (body) {
    zk::Vector3 p = body->position();
    zk::log::get("vehicle")->debug("state {} -> {} at z {:.1f}, y {:.2f}, speed {:.1f}, t {:.2f}", int(previous),
                                   int(newState), p.z, p.y, body->velocity().magnitude(), CustomTime::time());
  }
}

// Called for a normal finish and for a gearbox that ended too slow; both are treated alike and the
// argument is ignored.
void Vehicle::OnGearBoxFinished(bool) {
  _gearBoxFinished = true;
  OnFinishFinalGear();
  if (state == State::Running) SetState(State::WaitForJump);
}

// The first tap starts the ride and later ones shift gears. From WaitForJump on, taps do nothing.
void Vehicle::TapControl() {
  switch (state) {
    case State::Ready:
      SetState(State::PrepareForGear);
      break;
    case State::PrepareForGear:
    case State::Running:
      _gearBox.SwitchGear();
      break;
    default:
      break;
  }
}

// Runs until SetState stops it. The timer grows only above MinTrickHeight and keeps its value
// below it: with an interval of 1.5 s, 1 s in the air, a dip and another 0.5 s give one trick.
zk::Routine Vehicle::DoTricks() {
  auto& random = world().random();
  float interval = random.range(_tricksParameters.MinIntervalBetweenTricks, _tricksParameters.MaxIntervalBetweenTricks);
  float timer = 0;
  while (true) {
    while (timer >= interval) {
      DoTrick();
      interval = random.range(_tricksParameters.MinIntervalBetweenTricks, _tricksParameters.MaxIntervalBetweenTricks);
      timer = 0;
    }
    if (body && body->position().y >= _tricksParameters.MinTrickHeight) timer += CustomTime::deltaTime();
    co_await zk::WaitFrame{};
  }
}

void Vehicle::DoTrick() {
  AcrobaticTrickDone.Fire();
  RunLinks::get().tryToLaunchTrick();
}

// On clears just the rotation locks and shifts the centre of mass, so the water can tilt the ride.
// Off restores all the constraints read in awake, which keep the driven phases steady.
void Vehicle::ActivateBuoyancy(bool on) {
  if (_floatingObject) _floatingObject->setEnabled(on);
  if (!body) return;
  if (on) {
    body->setConstraints(body->constraints() & ~zk::physics::Freeze::Rotation);
    body->setCenterOfMass(_buoyanceCenterOfMass);
  } else {
    body->setConstraints(_initialConstraints);
    body->resetCenterOfMass();
  }
}

void Vehicle::ResetCarPosition() {
  if (_collider) _collider->setMaterial(_physicsMaterialPars.InitialMaterial);
  ActivateBuoyancy(false);
  if (body) {
    // Gravity stays off until Running or the take-off turns it on; the slope is driven by velocity
    // alone.
    body->setUseGravity(false);
    body->setPosition(_initialPosition);
    transform().setPosition(_initialPosition);
    body->setRotation(_initialRotation);
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  // If this stayed true, the next run would go straight from the slope to WaitForJump.
  _gearBoxFinished = false;
  if (body) {
    body->setKinematic(true);
    body->setKinematic(false);
  }
  // Comes last because Ready takes the body's z as the zero of the distance.
  SetState(State::Ready);
}

void Vehicle::onTriggerEnter(zk::Collider& other) {
  if (state != State::WaitForStop || !other.gameObject()->compareTag("WaterLandingTrigger") || !body) return;
  // Touches close together count once: with a period of 1 s, landings at 10.0 and 10.6 fire one
  // signal. A touch that is too slow does not restart the period.
  if (CustomTime::time() - _lastWaterLandingTime > _minWaterLandingPeriod &&
      body->velocity().magnitude() >= _minWaterLandingSpeed) {
    GameManager::WaterLanding.Fire();
    _lastWaterLandingTime = CustomTime::time();
  }
}

void Vehicle::onCollisionEnter(const zk::Collision& c) {
  zk::GameObject* other = c.gameObject();
  if (!other) return;
  // The platform carries the ride, so a contact with it only reports the touch and skips the
  // collision effects below.
  if (other->compareTag("FollowingPlatform")) {
    GameManager::WaterTouch.Fire(true);
    return;
  }
  if (auto* f = other->getComponent<WaterControl::FloatingObject>()) f->ApplyCollisionTorque(c.relativeVelocity);
  // Obstacle hits count only after take-off and above a minimum impact speed. The contact count is
  // checked because the first contact point is read next.
  if (other->getComponent<Obstacle>() && (state == State::WaitForStop || state == State::Finished) &&
      c.relativeVelocity.magnitude() >= _minRelativeVelocityForObstacleCollisionEffect && c.contactCount > 0)
    GameManager::ObstacleCollision.Fire(c.contacts[0].point);
}

void Vehicle::onCollisionExit(const zk::Collision& c) {
  zk::GameObject* other = c.gameObject();
  // The ramp lifts the tube off the platform a few steps before the take-off, which reports the end of the touch
  // itself; the slide's water runs up the ramp, so the spray and its sound hold until then.
  if (other && other->compareTag("FollowingPlatform") && state != State::PrepareForJump)
    GameManager::WaterTouch.Fire(false);
}

// Tilts _model to _missingShiftEuler and back to zero, each in _missingShiftDuration, so 2 s in
// all with the defaults. The body's rotation is not touched, so the ride's course stays the same.
void Vehicle::OnMissingShift() {
  if (!_model) return;
  zk::Transform& model = _model->transform();
  auto seq = zk::tween::sequence();
  seq.append(zk::tween::rotateTo(model, _missingShiftEuler, _missingShiftDuration));
  seq.append(zk::tween::rotateTo(model, Vector3::zero(), _missingShiftDuration));
  seq.setTarget(_model);
}

}  // namespace PlayerControl
