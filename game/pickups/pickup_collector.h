#pragma once
// On the vehicle, beside its body: whatever pickup its trigger touches is redeemed.
#include "engine/core/component.h"

namespace Pickups {

class PickupCollector : public zk::Component {
 public:
  void onTriggerEnter(zk::Collider& other) override;
};

}  // namespace Pickups
