/*
 * Each physics step pushes the body up according to its depth and sets its spin from a curve plus
 * the fading remainder of the last hit. Enabling the component registers the step with the world's
 * dispatcher, and the step ends itself once the component is disabled or gone.
 */
#include "game/run/water/floating_object.h"

#include "engine/core/world.h"
#include "engine/math/perlin.h"
#include "engine/physics_components/rigidbody.h"
#include "game/run/custom_time.h"
#include "game/run/water/water.h"

namespace WaterControl {

using TimeManagement::CustomTime;

void FloatingObject::awake() {
  if (!_rigidbody) _rigidbody = getComponent<zk::Rigidbody>();
}

void FloatingObject::onEnable() {
  if (TorqueCurve.length() > 0) {
    zk::Keyframe first = TorqueCurve[0];
    TorqueCurve.moveKey(0, zk::Keyframe(first.time + world().random().range(-CurveRng, CurveRng), first.value));
  }
  zk::Ref<FloatingObject> self(this);
  // After a quick disable and enable the old step may not have noticed yet; left in place, it
  // would apply every force twice.
  if (stepRoutine_) world().dispatcher().removeRoutine(stepRoutine_);
  stepRoutine_ = world().dispatcher().addStepRoutine([self] {
    FloatingObject* f = self.get();
    if (!f || !f->isActiveAndEnabled()) return false;
    f->BuoyancyStep();
    return true;
  });
}

void FloatingObject::BuoyancyStep() {
  if (!_rigidbody) return;
  float t = CustomTime::time();
  float dt = CustomTime::fixedDeltaTime();
  zk::Vector3 pos = _rigidbody->position();
  _forcePoint = pos + _rigidbody->rotation() * BuoyancyOffset;
  // With the level at 0 and FloatHeight 2, a point at y 2 gives 0, at y 0 gives 1 and at y -1
  // gives 1.5. A factor of 1 at rest cancels the weight.
  _forceFactor = 1 - (_forcePoint.y - Water::WaterLevel) / FloatHeight;
  float n = zk::perlin(t * NoiseParameterShift, 0);
  float r = world().random().range(-ForceRng, ForceRng);
  _forceRng.y = n * r;
  _rigidbody->addForce({0, n * r, 0});
  _impulseForce = zk::Vector3::moveTowards(_impulseForce, zk::Vector3::zero(), dt * _collisionForceFadeOut);
  if (_forceFactor > 0) {
    float h = TorqueCurve.evaluate(t);
    _angularVelocity = TorquePower * h;
    _rigidbody->setAngularVelocity(_angularVelocity + _impulseForce);
    zk::Vector3 gravity = world().physics().gravity();
    _upLift = -gravity * (_forceFactor - _rigidbody->velocity().y * BounceDamp) * _rigidbody->mass();
    _rigidbody->addForceAtPosition(_upLift, _forcePoint);
  }
}

void FloatingObject::ApplyCollisionTorque(zk::Vector3 impulse) {
  // A new hit replaces what is left of the last one. In the Y-only mode (3, 0, 4) becomes (0, 5,
  // 0) before the multiplier.
  _impulseForce = _impactYTorgueOnly ? zk::Vector3::up() * impulse.magnitude() * _impactForceMultiplier
                                     : impulse * _impactForceMultiplier;
}

}  // namespace WaterControl
