/*
 * Each run reset drives DoFreeAbilityLogic, which either counts towards the next offer or counts
 * down the current one, never both in the same call. GeneratedReward decides which: empty means
 * _totalThrows is growing, set means _throwsLeft is shrinking. RedeemAbility ends an offer early.
 * The offer and counters are static, so awake clears them for a new component, and each change of
 * the offer refreshes the selected tab.
 */
#include "game/pickups/free_ability_generator.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "game/ads/admob_manager.h"
#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace Abilities {
namespace {

auto freeAbilityLog() { return zk::log::get("free_ability"); }

void registerReset() {
  // The static local registers the callback once, however often ResetOffer runs; the comma
  // expression turns the registering call into the value true.
  static const bool registered = (zk::registerStaticReset([] {
                                    FreeAbilityGenerator::GeneratedReward.reset();
                                    FreeAbilityGenerator::UpdateSelectedTab = nullptr;
                                  }),
                                  true);
  (void)registered;
}

}  // namespace

void FreeAbilityGenerator::ResetOffer() {
  registerReset();
  GeneratedReward.reset();
  _totalThrows = 0;
  _throwsLeft = 0;
}

void FreeAbilityGenerator::RefreshSelectedTab() {
  if (UpdateSelectedTab) UpdateSelectedTab();
}

void FreeAbilityGenerator::awake() {
  ResetOffer();
  // At creation, so the reset that starts the game scene is counted too.
  PlayerControl::GameManager::GameReset
      .Subscribe([self = zk::Ref<FreeAbilityGenerator>(this)] {
        if (self) self->DoFreeAbilityLogic();
      })
      .addTo(this);
}

void FreeAbilityGenerator::start() { _monetizationSettings = RuntimeSettings::Settings::MonetizationSettings; }

void FreeAbilityGenerator::DoFreeAbilityLogic() {
  using C = RuntimeSettings::SettingsConst;
  if (PlayerControl::RunLinks::get().tutorialRunning() || !AdmobManager::IsVideoAvailable()) return;
  if (GeneratedReward) {
    // With a duration of 3 the offer survives two counted resets and is withdrawn on the third.
    // That reset returns at once, so counting towards the next offer begins with the one after.
    if (--_throwsLeft > 0) return;
    GeneratedReward.reset();
    RefreshSelectedTab();
    return;
  }
  // A reset may arrive before start has filled the member, as awake already subscribes; the shared
  // settings serve until then.
  RuntimeSettings::MonetizationSettings* monetization =
      _monetizationSettings ? _monetizationSettings : RuntimeSettings::Settings::MonetizationSettings;
  if (!monetization) {
    freeAbilityLog()->error("no monetisation settings: the free ability offer is off");
    return;
  }
  // With a setting of 5, the first four counted resets stop here and the fifth draws an ability.
  if (++_totalThrows < monetization->GetInt(C::FreeAbilityAfterThrow)) return;
  AbilitySettings* abilities = _allAbilities ? _allAbilities : RuntimeSettings::Settings::AbilitySettings;
  const AbilityData* drawn = abilities ? abilities->GetRandomAbility() : nullptr;
  if (!drawn) {
    // Counting on would only grow the counter: start over and try again after the next interval.
    freeAbilityLog()->warn("the ability list is empty: no free ability can be offered");
    _totalThrows = 0;
    return;
  }
  // Stored before the refresh, so the tab's callback can already read the new offer.
  GeneratedReward = *drawn;
  RefreshSelectedTab();
  _throwsLeft = monetization->GetInt(C::FreeAbilityThrowsDuration);
  _totalThrows = 0;
}

void FreeAbilityGenerator::RedeemAbility() {
  // Clearing the offer below makes a second call stop here, so one offer gives one level.
  // _totalThrows has been zero since the draw, so the next counted reset is the first towards a
  // new offer.
  if (!GeneratedReward) return;
  PlayerControl::PlayerProfile::UpgradeAbility(GeneratedReward->Id);
  KovixSDK::KovixTracking::CustomEvent("freeAbilityUpgrade").Track(true);
  GeneratedReward.reset();
  RefreshSelectedTab();
}

}  // namespace Abilities
