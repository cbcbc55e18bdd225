#include "game/run/water/following_platform.h"

#include "engine/core/game_object.h"
#include "engine/physics_components/rigidbody.h"

namespace WaterControl {

void FollowingPlatform::awake() { _rigid = getComponent<zk::Rigidbody>(); }

void FollowingPlatform::fixedUpdate() {
  if (!_targetRigid || !_rigid) return;
  zk::Vector3 t = _targetRigid->position();
  // Set in place, not moved kinematically: a kinematic move gives the platform the tube's speed, and the tube
  // gliding on it would not brake.
  _rigid->setPosition({t.x, _rigid->position().y, t.z});
}

}  // namespace WaterControl
