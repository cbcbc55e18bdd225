#pragma once
// Unlocks the distance skins the best distance has reached: silently at start and on a periodic check (which
// also picks up values lowered by a later remote configuration), and announced on a new best distance, which
// the end of the run turns into the new-skin popup. It also makes sure a skin and a rider are selected.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/signal.h"
#include "game/core/skin_unlock_signals.h"
#include "game/skins/skin.h"

namespace RuntimeSettings {
class GameSettings;
}

namespace Skins {

class SkinUnlocker : public zk::Component {
 public:
  static constexpr float kDefaultCheckDelay = 1.0f;

  // The set of locked distance skins changed.
  static inline SignalsFramework::Signal<> LockedSkinsChanged;
  // A skin was unlocked by a new best distance (SyncedFromCloud false).
  static inline SignalsFramework::Signal<PlayerControl::SkinUnlockData>& NewSkinUnlockedByScore =
      SkinUnlockSignals::NewSkinUnlockedByScore;

  // The source of SkinUnlockerCheckDelay; taken from the settings on the first frame when not set.
  RuntimeSettings::GameSettings* _gameSettings = nullptr;

  static SkinUnlocker* Instance() { return _instance.get(); }
  // The distance skins not yet unlocked, in catalogue order.
  static std::vector<const Skin*> LockedSkins();

  void DoUnlockCheck(bool byNewHighScore);
  // The delay the periodic check waits; one that is not above 0 is refused (logged once) for the default.
  float CheckDelay();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void PushAllToLocked();
  void OnProfileReady();
  zk::Routine PeriodicCheck();

  static inline zk::Ref<SkinUnlocker> _instance;
  std::vector<const Skin*> _newUnlockedSkins;  // scratch of one check
  std::vector<const Skin*> _lockedSkins;       // catalogue order, one per id
  bool _delayRefused = false;
  bool _profileReadyHandled = false;
};

// The prices of the hard-currency skins the player does not own yet, for the skins badge. Such skins are
// never in the locked set above, which holds distance skins only.
std::vector<int64_t> LockedHardCurrencyPrices();

}  // namespace Skins
