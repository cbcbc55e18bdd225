#pragma once
// Buoyancy shared by every floating body: a lift that grows linearly below the water level, a random vertical
// nudge, a slow curve-driven turn and a spin from hits that fades.
#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace zk {
class Rigidbody;
}

namespace WaterControl {

class FloatingObject : public zk::Component {
 public:
  float FloatHeight = 2;
  float BounceDamp = 0.05f;
  zk::Vector3 BuoyancyOffset;
  float ForceRng = 0.1f;
  zk::Vector3 TorquePower{0, 0.1f, 0};
  zk::AnimationCurve TorqueCurve = zk::AnimationCurve::easeInOut(0, -1, 1, 1);
  float CurveRng = 0.1f;
  float NoiseParameterShift = 1;
  float _collisionForceFadeOut = 2;
  float _impactForceMultiplier = 1;
  bool _impactYTorgueOnly = true;
  zk::Rigidbody* _rigidbody = nullptr;

  void ApplyCollisionTorque(zk::Vector3 impulse);
  void onEnable() override;
  void awake() override;

  // Last step's values, for tests and debugging.
  float forceFactor() const { return _forceFactor; }
  zk::Vector3 upLift() const { return _upLift; }
  zk::Vector3 impulseForce() const { return _impulseForce; }

 private:
  void BuoyancyStep();

  zk::Vector3 _forcePoint;
  float _forceFactor = 0;
  zk::Vector3 _upLift;
  zk::Vector3 _forceRng;
  zk::Vector3 _angularVelocity;
  zk::Vector3 _impulseForce;
  uint64_t stepRoutine_ = 0;
};

}  // namespace WaterControl
