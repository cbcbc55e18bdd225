#pragma once
// Good and perfect gear shifts earn spawn attempts; once the vehicle is airborne they are played out one per
// "pickupSpawnDelay", each placing a gem on the vehicle's predicted flight path unless that point is too close
// to the water.
//
// Soft-currency pickups take no part in the attempts: an attempt tries the gem alone and uses up its bonus
// whether or not one spawned. Coins already come from the distance flown; the coin path (TrySpawnSoftCurrency)
// is kept for designers who want to add it.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/routine_scheduler.h"
#include "engine/math/vector3.h"

namespace RuntimeSettings {
class PickupSettings;
}

namespace PlayerControl {
class Vehicle;
}

namespace Pickups {

class Pickup;

class PickupBonusSpawner : public zk::Component {
 public:
  // Where a pickup would meet the vehicle `spawnDistance` ahead: p + (v + g t) t with t = distance / |v| (the
  // gravity term is g t², not half of it, as the designers tuned it). None when the vehicle stands still.
  static bool PredictPosition(zk::Vector3 position, zk::Vector3 velocity, zk::Vector3 gravity, float spawnDistance,
                              zk::Vector3& out);

  int32_t BonusesToSpawn() const { return _bonusesToSpawn; }
  const std::vector<zk::Ref<Pickup>>& SpawnedPickups() const { return _spawnedPickups; }

  // One attempt each; true when a pickup was placed.
  bool TrySpawnHardCurrency();
  bool TrySpawnSoftCurrency();

  void awake() override;
  void start() override;

 private:
  void OnGameReset();
  void OnStateChange(int32_t newState);
  zk::Routine SpawnRoutine();
  bool SpawnPickup(const zk::TemplatePtr& tpl);
  void WarmPool(const zk::TemplatePtr& tpl);
  RuntimeSettings::PickupSettings* Settings();

  int32_t _bonusesToSpawn = 0;
  RuntimeSettings::PickupSettings* _pickupSettings = nullptr;
  zk::RoutineHandle _spawningRoutine;
  float _timer = 0;
  zk::Ref<PlayerControl::Vehicle> _currentPlayer;
  std::vector<zk::Ref<Pickup>> _spawnedPickups;
  bool _standingStillLogged = false;
};

}  // namespace Pickups
