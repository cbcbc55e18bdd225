/*
 * Turns good and perfect gear shifts into pickups placed ahead of the vehicle. Shifts only add to
 * _bonusesToSpawn; when the vehicle enters WaitForStop, SpawnRoutine spends that count one by one
 * with a delay between. Each try passes a chance draw, a prediction of the vehicle's position and
 * a height check above the water before a pickup leaves the pool. _spawnedPickups remembers those
 * handed out, so a game reset can return the ones still in flight.
 */
#include "game/pickups/pickup_bonus_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/rigidbody.h"
#include "game/pickups/pickup.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/run/water/water.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "game/world/pooling_ext.h"

namespace Pickups {
namespace {

using C = RuntimeSettings::SettingsConst;
using PlayerControl::GameManager;
using PlayerControl::Vehicle;

auto spawnerLog() { return zk::log::get("pickups"); }

// More than a run's play-out ever holds at once, so spawning stays within the reserved room.
constexpr size_t kExpectedPickups = 32;
// Pickups made before the first run: a gem reaches the tube well within one spawn delay, so a few cover the
// play-out and later runs make no objects.
constexpr int kWarmPickups = 4;

}  // namespace

bool PickupBonusSpawner::PredictPosition(zk::Vector3 position, zk::Vector3 velocity, zk::Vector3 gravity,
                                         float spawnDistance, zk::Vector3& out) {
  const float speed = velocity.magnitude();
  // Written as a negation so that NaN fails too; a speed of zero would divide by zero below. On
  // failure out is left untouched.
  if (!(speed > 0) || !std::isfinite(speed)) return false;
  // The time to cover spawnDistance at the present speed: 30 units at speed 15 gives t = 2.
  const float t = spawnDistance / speed;
  out = position + (velocity + gravity * t) * t;
  return true;
}

RuntimeSettings::PickupSettings* PickupBonusSpawner::Settings() {
  if (!_pickupSettings) _pickupSettings = RuntimeSettings::Settings::PickupSettings;
  return _pickupSettings;
}

void PickupBonusSpawner::awake() {
  _spawnedPickups.reserve(kExpectedPickups);
  // The handlers hold a Ref and test it, so a signal arriving after the spawner is gone does
  // nothing.
  zk::Ref<PickupBonusSpawner> self(this);
  GameManager::GameReset
      .Subscribe([self] {
        if (self) self->OnGameReset();
      })
      .addTo(this);
  GameManager::GearboxShiftedGood
      .Subscribe([self] {
        if (self && self->Settings()) self->_bonusesToSpawn += self->Settings()->GetInt(C::PickupPerOrangeZone);
      })
      .addTo(this);
  GameManager::GearboxShiftedPerfect
      .Subscribe([self] {
        if (self && self->Settings()) self->_bonusesToSpawn += self->Settings()->GetInt(C::PickupPerRedZone);
      })
      .addTo(this);
  Vehicle::StateChanged
      .Subscribe([self](const Vehicle::StateChange& change) {
        if (self) self->OnStateChange(int32_t(change.newState));
      })
      .addTo(this);
}

void PickupBonusSpawner::WarmPool(const zk::TemplatePtr& tpl) {
  if (!tpl) return;
  Pickup* warm[kWarmPickups] = {};
  // All are taken before any is returned; giving each back at once would let the pool hand out the
  // same object again, and only one would be made.
  for (Pickup*& p : warm) p = Pooling::PoolingExt::Pool<Pickup>(tpl);
  for (Pickup* p : warm)
    if (p) p->Decommission();
}

void PickupBonusSpawner::start() {
  if (!Settings()) {
    spawnerLog()->error("no pickup settings: shifts earn no pickups");
  } else {
    WarmPool(Settings()->_hardCurrencyTemplate);
    WarmPool(Settings()->_softCurrencyTemplate);
  }
  zk::Ref<PickupBonusSpawner> self(this);
  if (GameManager* gm = GameManager::Instance())
    gm->CurrentPlayer
        .subscribe([self](Vehicle* const& v) {
          if (self) self->_currentPlayer = v;
        })
        .addTo(this);
}

void PickupBonusSpawner::OnGameReset() {
  // A SpawnRoutine still running is not stopped here: it finds the count at zero on its next check
  // and ends by itself.
  _bonusesToSpawn = 0;
  // A pickup already redeemed is parked again and its pool keeps it once.
  for (const zk::Ref<Pickup>& p : _spawnedPickups)
    if (p) p->Decommission();
  _spawnedPickups.clear();
}

void PickupBonusSpawner::OnStateChange(int32_t newState) {
  if (newState != int32_t(Vehicle::State::WaitForStop) || !Settings()) return;
  // The first pickup waits a full delay too. Entering WaitForStop again restarts the routine and
  // the delay but keeps the bonuses not yet spent.
  _timer = Settings()->GetFloat(C::PickupSpawnDelay);
  if (_spawningRoutine) stopRoutine(_spawningRoutine);
  _spawningRoutine = startRoutine(SpawnRoutine());
}

zk::Routine PickupBonusSpawner::SpawnRoutine() {
  // The count is read afresh each frame, so a bonus earned while the routine runs is still served.
  // One earned after it has ended waits for the next WaitForStop.
  while (_bonusesToSpawn > 0) {
    if (_timer > 0) {
      // With a delay of 0.5 and frames of 0.2 the timer goes 0.3, 0.1, -0.1, and the fourth pass
      // spawns. The overshoot is not carried into the next delay.
      _timer -= TimeManagement::CustomTime::deltaTime();
    } else {
      TrySpawnHardCurrency();
      // Spent whatever the try returned: a failed draw or a spot too near the water costs the
      // bonus, and the loop is sure to end.
      _bonusesToSpawn--;
      _timer = Settings()->GetFloat(C::PickupSpawnDelay);
    }
    co_await zk::WaitFrame{};
  }
  _spawningRoutine = {};
}

bool PickupBonusSpawner::TrySpawnHardCurrency() {
  if (!Settings()) return false;
  const float r = world().random().value();
  // A chance of 0.3 spawns on a draw of 0.25 but not on 0.4. The draw is tested first, so a miss
  // never reaches the pool.
  return Settings()->GetFloat(C::PickupHardCurrencyChance) >= r && SpawnPickup(Settings()->_hardCurrencyTemplate);
}

bool PickupBonusSpawner::TrySpawnSoftCurrency() {
  if (!Settings()) return false;
  const float r = world().random().value();
  return Settings()->GetFloat(C::PickupSoftCurrencyChance) >= r && SpawnPickup(Settings()->_softCurrencyTemplate);
}

bool PickupBonusSpawner::SpawnPickup(const zk::TemplatePtr& tpl) {
  if (!tpl) {
    spawnerLog()->error("a pickup template is missing from the pickup settings: nothing spawned");
    return false;
  }
  // No vehicle, or one without a body, leaves nothing to predict from, so the try fails quietly.
  zk::Rigidbody* body = _currentPlayer ? _currentPlayer->Rigid() : nullptr;
  if (!body) return false;
  zk::Vector3 at;
  if (!PredictPosition(body->position(), body->velocity(), world().physics().gravity(),
                       Settings()->GetFloat(C::PickupSpawnDistance), at)) {
    if (!_standingStillLogged)
      spawnerLog()->warn("the vehicle stands still: its flight path cannot be predicted, no pickup spawned");
    // Never cleared, so the warning appears once per spawner instead of for every bonus.
    _standingStillLogged = true;
    return false;
  }
  // With water at 0 and a distance of 2, a spot at height 2 is refused and one at 2.1 accepted.
  // This comes before the pool call, so a refusal has no pickup to give back.
  if (at.y <= WaterControl::Water::WaterLevel + Settings()->GetFloat(C::PickupDistanceFromWater)) return false;
  Pickup* pickup = Pooling::PoolingExt::Pool<Pickup>(tpl, at);
  if (!pickup) return false;
  // A pickup redeemed and reused keeps a single entry, so a reset hands each back once.
  std::erase_if(_spawnedPickups, [pickup](const zk::Ref<Pickup>& p) { return !p || p.get() == pickup || !p->InUse(); });
  _spawnedPickups.push_back(zk::Ref<Pickup>(pickup));
  return true;
}

}  // namespace Pickups
