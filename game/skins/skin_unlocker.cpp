/*
 * Keeps a list of distance skins still to be reached and compares their values with the best
 * distance. start fills the list and runs a check; once the profile is ready, a timed routine and
 * the high score signal run the same check. A check unlocks reached skins in the profile, drops
 * them from the list, then fills in a missing skin or rider choice. The list points into the
 * catalogue, which must outlive it.
 */
#include "game/skins/skin_unlocker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/profile/player_profile.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings.h"
#include "game/skins/skin_lookup.h"

namespace Skins {

using PlayerControl::PlayerProfile;

std::vector<const Skin*> SkinUnlocker::LockedSkins() {
  SkinUnlocker* u = Instance();
  return u ? u->_lockedSkins : std::vector<const Skin*>{};
}

void SkinUnlocker::awake() { _instance = this; }

void SkinUnlocker::onDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void SkinUnlocker::start() {
  // Must come first: the checks look only at this list, including those that OnProfileReady sets
  // going.
  PushAllToLocked();
  if (!_gameSettings) _gameSettings = RuntimeSettings::Settings::GameSettings;
  if (PlayerProfile::IsReady()) {
    OnProfileReady();
  } else {
    zk::Ref<SkinUnlocker> self(this);
    PlayerProfile::ProfileReady
        .Subscribe([self] {
          if (SkinUnlocker* u = self.get()) u->OnProfileReady();
        })
        .addTo(this);
  }
  DoUnlockCheck(false);
}

void SkinUnlocker::PushAllToLocked() {
  _lockedSkins.clear();
  bool added = false;
  for (const Skin& s : SkinLookup::AllSkins()) {
    // The type is read here, when the list is built, while the value is read anew in each check.
    if (SkinLookup::GetSkinUnlockType(s) != SkinUnlockType::Distance) continue;
    if (std::any_of(_lockedSkins.begin(), _lockedSkins.end(), [&](const Skin* l) { return l->_id == s._id; })) continue;
    _lockedSkins.push_back(&s);
    added = true;
  }
  _newUnlockedSkins.reserve(_lockedSkins.size());
  if (added) LockedSkinsChanged.Fire();
}

void SkinUnlocker::OnProfileReady() {
  // A second pass would start another periodic routine and subscribe to the high score twice.
  if (_profileReadyHandled) return;
  _profileReadyHandled = true;
  startRoutine(PeriodicCheck());
  zk::Ref<SkinUnlocker> self(this);
  PlayerProfile::HighScoreChanged
      .Subscribe([self](const int64_t&) {
        if (SkinUnlocker* u = self.get()) u->DoUnlockCheck(true);
      })
      .addTo(this);
}

float SkinUnlocker::CheckDelay() {
  const float delay = _gameSettings ? _gameSettings->SkinUnlockerCheckDelay() : kDefaultCheckDelay;
  // Zero, negative numbers and NaN all fail this test and give the default.
  if (delay > 0) return delay;
  if (!_delayRefused) {
    _delayRefused = true;
    zk::log::get("skins")->error("SkinUnlockerCheckDelay is {}, but must be above 0; checking every {} s", delay,
                                 kDefaultCheckDelay);
  }
  return kDefaultCheckDelay;
}

zk::Routine SkinUnlocker::PeriodicCheck() {
  while (true) {
    // While disabled or inactive the loop keeps waiting and only skips the check, so checks resume
    // by themselves.
    if (enabled() && gameObject()->activeInHierarchy()) DoUnlockCheck(false);
    co_await zk::WaitSeconds{CheckDelay()};
  }
}

void SkinUnlocker::DoUnlockCheck(bool byNewHighScore) {
  _newUnlockedSkins.clear();
  const int64_t hs = PlayerProfile::HighScore();
  for (const Skin* skin : _lockedSkins) {
    // Reaching the value is enough: at a best distance of 500 a skin at 500 unlocks and one at 501
    // stays locked.
    if (hs < SkinLookup::GetSkinValue(*skin)) continue;
    const bool report = byNewHighScore && !skin->AvailableFromStart;
    PlayerProfile::UnlockSkin(skin->_id, report);
    _newUnlockedSkins.push_back(skin);
    if (report) NewSkinUnlockedByScore.Fire({skin->_id, false});
  }
  if (!_newUnlockedSkins.empty()) {
    // Removal waits until the loop above is done, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(_lockedSkins, [&](const Skin* s) {
      return std::find(_newUnlockedSkins.begin(), _newUnlockedSkins.end(), s) != _newUnlockedSkins.end();
    });
    LockedSkinsChanged.Fire();
  }
  // Runs after the unlocks, so a skin gained in this check can be chosen; the first unlocked one
  // in catalogue order wins.
  if (!PlayerProfile::HasSkinAssigned() && PlayerProfile::UnlockedSkinCount() > 0) {
    for (const Skin& s : SkinLookup::AllSkins())
      if (!s.IsRandomizerSkin && PlayerProfile::HasUnlockedSkin(s._id)) {
        PlayerProfile::ChangeSkinTo(s._id, true);
        break;
      }
  }
  if (!PlayerProfile::HasCharacterAssigned()) {
    const auto& characters = SkinLookup::AllCharacters();
    if (!characters.empty()) PlayerProfile::SelectCharacter(characters.front()._id, false);
  }
}

std::vector<int64_t> LockedHardCurrencyPrices() {
  std::vector<int64_t> prices;
  for (const Skin& s : SkinLookup::AllSkins())
    if (!s.IsRandomizerSkin && SkinLookup::GetSkinUnlockType(s) == SkinUnlockType::HardCurrency &&
        !PlayerProfile::HasUnlockedSkin(s._id))
      prices.push_back(SkinLookup::GetSkinValue(s));
  return prices;
}

}  // namespace Skins
