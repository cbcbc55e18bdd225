#pragma once
// The free ability offer: every few run resets one ability drawn from the settings' list is offered for a
// number of resets; watching a video on it raises it by one level. The counters and the offer live in
// memory only and start again from zero with every launch. A reset counts only while a rewarded video can
// be shown and the tutorial is not running.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "game/core/boost_signals.h"
#include "game/settings/ability_data.h"

namespace RuntimeSettings {
class MonetizationSettings;
}

namespace Abilities {

class AbilitySettings;

class FreeAbilityGenerator : public zk::Component {
 public:
  // The player collected a free boost (the boost popup fires it); payload: the selected tab.
  static inline SignalsFramework::Signal<AbilityButton*>& GetBoost = BoostSignals::GetBoost;
  // The ability offered for free now, or none.
  static inline std::optional<AbilityData> GeneratedReward;
  // Refreshes the information view of the selected tab (its UpdateInfo(false)); set by the bottom panel.
  static inline std::function<void()> UpdateSelectedTab;

  // After the video on an offered ability: one free level, then the offer ends. Nothing without an offer.
  static void RedeemAbility();
  // Once per run reset.
  void DoFreeAbilityLogic();

  static int32_t TotalThrows() { return _totalThrows; }
  static int32_t ThrowsLeft() { return _throwsLeft; }

  AbilitySettings* _allAbilities = nullptr;  // designer; the shared ability settings when not set

  void awake() override;
  void start() override;

 private:
  static void ResetOffer();
  static void RefreshSelectedTab();

  static inline int32_t _totalThrows = 0;
  static inline int32_t _throwsLeft = 0;
  RuntimeSettings::MonetizationSettings* _monetizationSettings = nullptr;
};

}  // namespace Abilities
