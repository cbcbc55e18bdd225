#pragma once
// A body kept under the vehicle at its own height: touching it tells the vehicle it is on the water.
#include "engine/core/component.h"

namespace zk {
class Rigidbody;
}

namespace WaterControl {

class FollowingPlatform : public zk::Component {
 public:
  void SetTarget(zk::Rigidbody* target) { _targetRigid = target; }
  void awake() override;
  void fixedUpdate() override;

 private:
  zk::Rigidbody* _rigid = nullptr;
  zk::Rigidbody* _targetRigid = nullptr;
};

}  // namespace WaterControl
