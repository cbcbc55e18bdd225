#include "game/pickups/pickup_collector.h"

#include "engine/core/game_object.h"
#include "engine/physics_components/collider.h"
#include "game/pickups/pickup.h"

namespace Pickups {

void PickupCollector::onTriggerEnter(zk::Collider& other) {
  // A pickup's collider may sit on a child of its root.
  if (auto* pickup = other.getComponentInParent<Pickup>()) pickup->RedeemPickup();
}

}  // namespace Pickups
