#pragma once
// A pooled bonus that homes in on the vehicle from the moment it is placed and is redeemed into the player's
// currency when the vehicle's collector touches it.
#include <cstdint>

#include "engine/core/component.h"
#include "game/pickups/pickup_type.h"
#include "game/world/i_generic_pool_element.h"

namespace RuntimeSettings {
class PickupSettings;
}

namespace PlayerControl {
class Vehicle;
}

namespace zk {
class GameObject;
}

namespace Pickups {

class Pickup : public zk::Component, public Pooling::IGenericPoolElement {
 public:
  // Designer values, per template.
  PickupType Type = PickupType::None;
  zk::GameObject* _model = nullptr;  // hidden while the pickup waits in its pool

  // Soft currency for one pickup: value x multiplier^level, in single precision, truncated toward zero.
  static int64_t SoftCurrencyAmount(int64_t value, float multiplier, int32_t level);

  // Credits the pickup once per use, however many contacts report it.
  void RedeemPickup();
  bool IsRedeemed() const { return _isRedeemed; }
  // Between its commission and its return to the pool.
  bool InUse() const { return !_inPool; }

  int PoolRef() const override { return poolRef_; }
  void SetPoolRef(int ref) override { poolRef_ = ref; }
  bool IsAvailable() const override { return false; }  // handed back by its own redeem or the spawner's reset
  void Commission() override;
  void Decommission() override;

  void onEnable() override;
  void start() override;

 private:
  zk::Routine FollowVehicle();
  RuntimeSettings::PickupSettings* Settings();

  RuntimeSettings::PickupSettings* _pickupSettings = nullptr;
  bool _isRedeemed = false;
  zk::Ref<PlayerControl::Vehicle> _vehicle;
  float _followSpeed = 0;
  bool _started = false;
  bool _inPool = false;
  zk::RoutineHandle _follow;
  int parkSlot_ = -1;
  int poolRef_ = 0;
};

}  // namespace Pickups
