#include "game/run/water/following_platform.h"

#include "engine/core/game_object.h"
#include "engine/physics_components/rigidbody.h"

namespace WaterControl {

void FollowingPlatform::awake() { _rigid = getComponent<zk::Rigidbody>(); }

void FollowingPlatform::fixedUpdate() {
  if (!_targetRigid || !_rigid) return;
  zk::Vector3 t = _targetRigid->position();
  _rigid->movePosition({t.x, _rigid->position().y, t.z});
}

}  // namespace WaterControl
