#include "game/pickups/pickup.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/profile/player_profile.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "game/world/pooling_ext.h"

namespace Pickups {
namespace {

auto pickupLog() { return zk::log::get("pickups"); }

constexpr float kParkDepth = -100000;
constexpr float kParkSpacing = 20;

}  // namespace

int64_t Pickup::SoftCurrencyAmount(int64_t value, float multiplier, int32_t level) {
  const float amount = float(value) * std::pow(multiplier, float(level));
  // A remote multiplier can push the amount past what a balance can hold: no credit rather than a wrapped one.
  if (!std::isfinite(amount) || std::fabs(amount) >= 9.2e18f) return 0;
  return int64_t(amount);
}

RuntimeSettings::PickupSettings* Pickup::Settings() {
  if (!_pickupSettings) _pickupSettings = RuntimeSettings::Settings::PickupSettings;
  return _pickupSettings;
}

void Pickup::start() {
  auto* gm = PlayerControl::GameManager::Instance();
  _vehicle = gm ? gm->CurrentPlayer.value() : nullptr;
  RuntimeSettings::GameSettings* game = RuntimeSettings::Settings::GameSettings;
  _followSpeed = game ? game->GetFloat(RuntimeSettings::SettingsConst::PickupFollowSpeed) : 0;
  if (!game) pickupLog()->error("no game settings: pickups stay where they are placed");
  _started = true;
}

void Pickup::onEnable() {
  // Routines end with the object's deactivation but not with the component's: one flight at a time.
  if (_follow) stopRoutine(_follow);
  _follow = startRoutine(FollowVehicle());
}

zk::Routine Pickup::FollowVehicle() {
  while (true) {
    co_await zk::WaitFixedStep{};
    if (!enabled() || !_started || _inPool || !_vehicle) continue;
    const float step = _followSpeed * TimeManagement::CustomTime::fixedDeltaTime();
    transform().setPosition(zk::Vector3::moveTowards(transform().position(), _vehicle->transform().position(), step));
  }
}

void Pickup::RedeemPickup() {
  if (_isRedeemed || _inPool) return;
  using C = RuntimeSettings::SettingsConst;
  RuntimeSettings::PickupSettings* settings = Settings();
  switch (Type) {
    case PickupType::HardCurrency:
      if (settings) {
        PlayerControl::PlayerProfile::AddHardCurrency(settings->GetLong(C::PickupHardCurrencyValue));
        PlayerControl::GameManager::HardCurrencyPickup.Fire();
      }
      break;
    case PickupType::SoftCurrency:
      if (settings) {
        const int32_t level = PlayerControl::PlayerProfile::GetUpgradeLevel(settings->_softCurrencyToAbilityLevel.Id);
        PlayerControl::PlayerProfile::AddSoftCurrency(SoftCurrencyAmount(
            settings->GetLong(C::PickupSoftCurrencyValue), settings->GetFloat(C::PickupSoftCurrencyMultiplier), level));
        PlayerControl::GameManager::SoftCurrencyPickup.Fire();
      }
      break;
    case PickupType::None:
      break;
  }
  if (!settings && Type != PickupType::None)
    pickupLog()->error("no pickup settings: a pickup was collected for nothing");
  _isRedeemed = true;
  Decommission();
}

// A pooled pickup stays active, parked far below the world with its model hidden: taking a body out of the
// physics world and putting it back allocates, and steady frames must not.
void Pickup::Commission() {
  if (!gameObject()->activeSelf()) gameObject()->setActive(true);
  if (_model) _model->setActive(true);
  _inPool = false;
  _isRedeemed = false;
}

void Pickup::Decommission() {
  static int nextParkSlot = 0;
  if (parkSlot_ < 0) parkSlot_ = nextParkSlot++;
  _inPool = true;
  if (_model) _model->setActive(false);
  // Apart from one another, so parked triggers never touch.
  transform().setPosition({float(parkSlot_) * kParkSpacing, kParkDepth, 0});
  Pooling::PoolingExt::ReturnToPool(this);
}

}  // namespace Pickups
