/*
 * Keeps one live component that owns the player's record and lets the game reach it through static
 * calls that go by way of `_instance`. Initialisation loads the save file into the record,
 * subscribes to gameplay, cloud and sign-in signals, and starts the routine that saves at the end
 * of a frame. Changes that the record reports through RecordChanged raise `_saveRequested`, and
 * SaveLocalData turns the requests gathered so far into one write. Two flags guard the file:
 * nothing is written before `_loaded` is set, nor once `_saveBlocked` is. Readiness follows the
 * first of the cloud's report, a failed sign-in or the cloud timeout.
 */
#include "game/profile/player_profile.h"

#include <algorithm>
#include <utility>

#include "engine/core/atomic_write.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/auto_login.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/profile_tracking.h"
#include "game/profile/save_file.h"
#include "game/profile/skin_catalogue.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "platform/cloud/key_value_store.h"

namespace PlayerControl {

using zk::platform::KeyValueStore;

namespace {

auto playerProfileLog() { return zk::log::get("profile"); }

// An absent value yields a static empty string, so the returned reference never points at a local.
// For a present value it refers into the optional itself and lives no longer than that.
const std::string& orEmpty(const std::optional<std::string>& s) {
  static const std::string kEmpty;
  return s ? *s : kEmpty;
}

// Adds without overflow; false when the sum does not fit.
bool addChecked(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_add_overflow(a, b, &out); }

}  // namespace

PlayerProfile::PlayerProfile() : _profile(std::make_unique<PlayerProfileData>()) {}

// Repeats the check of onDestroy. The comparison matters: an older object that dies late must not
// clear the pointer which a newer one has set in awake.
PlayerProfile::~PlayerProfile() {
  if (_instance == this) _instance = nullptr;
}

void PlayerProfile::awake() {
  _instance = this;
  world().dontDestroyOnLoad(gameObject());
}

void PlayerProfile::onDestroy() {
  // The callback of this subscription captures `this`, so it has to end before the object goes
  // away.
  _cloudInitialized.dispose();
  if (_instance == this) _instance = nullptr;
}

// --- static reads -------------------------------------------------------------------------------------------

bool PlayerProfile::ValidateInstance() {
  if (_instance) return true;
  playerProfileLog()->error("Player Profile behaviour is missing. Make sure to attach one");
  return false;
}

bool PlayerProfile::IsReady() { return _instance && _instance->_isProfileReady; }

// Without an instance the current world supplies the data directory. Without a world the result is
// the relative path `Persistence`.
std::filesystem::path PlayerProfile::DirPath() {
  zk::World* w = _instance ? &_instance->world() : zk::World::current();
  return (w ? w->dataDir() : std::filesystem::path()) / DirName;
}

std::filesystem::path PlayerProfile::FullPath() { return DirPath() / FileName; }

std::int64_t PlayerProfile::HighScore() { return ValidateInstance() ? _instance->_profile->HighScore() : 0; }
// The fallback is 1, not 0, to agree with LoadLocalData, which raises any stored level below 1 to
// 1.
std::int64_t PlayerProfile::CurrentLevel() { return ValidateInstance() ? _instance->_profile->CurrentLevel() : 1; }
std::int64_t PlayerProfile::SoftCurrency() { return ValidateInstance() ? _instance->_profile->SoftCurrency() : 0; }
std::int64_t PlayerProfile::HardCurrency() { return ValidateInstance() ? _instance->_profile->HardCurrency() : 0; }
std::int64_t PlayerProfile::LaunchCount() { return ValidateInstance() ? _instance->_profile->LaunchCount() : 0; }

std::string PlayerProfile::CurrentSkin() {
  return ValidateInstance() ? orEmpty(_instance->_profile->CurrentSkin()) : std::string();
}
std::string PlayerProfile::CurrentRandomSkin() {
  return ValidateInstance() ? orEmpty(_instance->_profile->CurrentRandomSkin()) : std::string();
}
std::string PlayerProfile::CurrentCharacter() {
  return ValidateInstance() ? orEmpty(_instance->_profile->CurrentCharacter()) : std::string();
}

std::vector<std::string> PlayerProfile::UnlockedSkins() {
  return ValidateInstance() ? _instance->_profile->UnlockedSkins.items() : std::vector<std::string>();
}

std::int32_t PlayerProfile::UnlockedSkinCount() {
  return ValidateInstance() ? _instance->_profile->UnlockedSkins.size() : 0;
}

bool PlayerProfile::HasSkinAssigned() { return !CurrentSkin().empty(); }
bool PlayerProfile::HasCharacterAssigned() { return !CurrentCharacter().empty(); }
bool PlayerProfile::SoundMute() { return ValidateInstance() && _instance->_profile->SoundMute; }
bool PlayerProfile::TutorialCompleted() { return ValidateInstance() && _instance->_profile->TutorialCompleted(); }
bool PlayerProfile::ShopTabHasAlreadyPressed() {
  return ValidateInstance() && _instance->_profile->ShopTabHasAlreadyPressed;
}
bool PlayerProfile::CharacterTabHasAlreadyPressed() {
  return ValidateInstance() && _instance->_profile->CharacterTabHasAlreadyPressed;
}

// --- static operations --------------------------------------------------------------------------------------

void PlayerProfile::StartInitialization() {
  if (ValidateInstance()) _instance->RunInitialization();
}

bool PlayerProfile::AddSoftCurrency(std::int64_t amount) {
  if (!ValidateInstance()) return false;
  PlayerProfileData& p = *_instance->_profile;
  std::int64_t balance;
  // The amount may be negative. With a balance of 50, -50 leaves 0 and succeeds, while -80 would
  // give -30 and is refused. A sum that does not fit in 64 bits is refused too, and both tests
  // come before the record is touched.
  if (!addChecked(p.SoftCurrency(), amount, balance) || balance < 0) return false;
  p.SetSoftCurrency(balance);
  // Only gains count here: spending lowers the balance but not this running total.
  if (amount > 0) p.IncreaseLong(SyncKeys::TotalSoftCurrencyChanged, amount);
  SoftCurrencyChanged.Fire(p.SoftCurrency());
  return true;
}

bool PlayerProfile::AddHardCurrency(std::int64_t amount) {
  if (!ValidateInstance()) return false;
  PlayerProfileData& p = *_instance->_profile;
  std::int64_t balance;
  if (!addChecked(p.HardCurrency(), amount, balance) || balance < 0) return false;
  p.SetHardCurrency(balance);
  HardCurrencyChanged.Fire(p.HardCurrency());
  return true;
}

std::int32_t PlayerProfile::GetUpgradeLevel(std::string_view abilityId) {
  return ValidateInstance() ? _instance->_profile->GetUpgradeLevel(abilityId) : 0;
}

void PlayerProfile::UpgradeAbility(std::string_view abilityId) {
  if (!ValidateInstance()) return;
  _instance->_profile->UpgradeAbility(abilityId);
  // Merges with the cloud right after the local step, and the higher level wins: a rise from 2 to
  // 3 ends at 5 if the cloud already holds 5.
  _instance->_profile->SyncAbilityUpgrades(false);
}

void PlayerProfile::ChangeSkinTo(const std::string& skinId, bool sendSignal) {
  if (!ValidateInstance()) return;
  PlayerProfileData& p = *_instance->_profile;
  // Choosing the current skin again does nothing, not even a signal. The emptiness test comes
  // first so that the optional is dereferenced only when it holds a value.
  if (!orEmpty(p.CurrentSkin()).empty() && *p.CurrentSkin() == skinId) return;
  p.SetCurrentSkin(skinId);
  if (sendSignal) CurrentSkinChanged.Fire(SkinData{skinId, false});
  Skins::SkinCatalogue* catalogue = Skins::SkinCatalogue::Current();
  const Skins::SkinInfo* skin = catalogue ? catalogue->GetSkinById(skinId) : nullptr;
  // An id the catalogue does not know, or a missing catalogue, still leaves the skin set as
  // current. Only the drawn skin is dropped, and the use is not tracked.
  if (!skin) {
    playerProfileLog()->warn("skin \"{}\" is not in the skin catalogue", skinId);
    p.SetCurrentRandomSkin(std::nullopt);
    return;
  }
  // A plain skin clears the drawn one. The randomiser skin draws only when none is held, so a skin
  // put there by ChangeRandomSkinTo is kept.
  if (!skin->IsRandomizerSkin) {
    p.SetCurrentRandomSkin(std::nullopt);
  } else if (orEmpty(p.CurrentRandomSkin()).empty()) {
    if (const Skins::SkinInfo* drawn = catalogue->GetRandomSkin())
      p.SetCurrentRandomSkin(drawn->Id);
    else
      playerProfileLog()->warn("the randomiser skin has no owned skin to draw from");
  }
  Tracking::Track("skinUse", {{"skinName", skin->SkinName}});
}

void PlayerProfile::ChangeRandomSkinTo(const std::string& skinId) {
  if (ValidateInstance()) _instance->_profile->SetCurrentRandomSkin(skinId);
}

void PlayerProfile::SelectCharacter(const std::string& id, bool track) {
  if (!ValidateInstance()) return;
  PlayerProfileData& p = *_instance->_profile;
  if (!orEmpty(p.CurrentCharacter()).empty() && *p.CurrentCharacter() == id) return;
  p.SetCurrentCharacter(id);
  if (!track) return;
  Skins::SkinCatalogue* catalogue = Skins::SkinCatalogue::Current();
  const Characters::CharacterInfo* character = catalogue ? catalogue->GetCharacterById(id) : nullptr;
  // The character stays selected even when the catalogue cannot find it; only the tracking is
  // skipped.
  if (!character) return;
  Tracking::Track(character->Sex == Characters::CharacterSex::Female ? "femaleSkin" : "maleSkin", {});
}

bool PlayerProfile::HasUnlockedSkin(std::string_view skinId) {
  if (skinId.empty() || !ValidateInstance()) return false;
  return _instance->_profile->UnlockedSkins.contains(std::string(skinId));
}

void PlayerProfile::UnlockSkin(const std::string& skinId, bool shouldReport) {
  if (skinId.empty() || !ValidateInstance()) return;
  PlayerProfileData& p = *_instance->_profile;
  // For a skin already owned the record adds nothing and asks for no save, but the cloud merge,
  // the report and the signal below still run.
  p.UnlockSkin(skinId);
  p.SyncUnlockedSkins(false);
  if (shouldReport) {
    Skins::SkinCatalogue* catalogue = Skins::SkinCatalogue::Current();
    const Skins::SkinInfo* skin = catalogue ? catalogue->GetSkinById(skinId) : nullptr;
    Tracking::Track("skinUnlock", {{"levelNumber", static_cast<std::int32_t>(p.CurrentLevel())},
                                   {"skinName", skin ? skin->SkinName : skinId}});
  }
  // The false marks an unlock made here; the cloud merge sends true for the ids it brings in.
  UnlockedSkinsChanged.Fire(SkinUnlockData{skinId, false});
}

// Without the override a higher cloud level wins. Setting 3 while the cloud holds 8 ends at 8;
// with the override the cloud is set to 3.
void PlayerProfile::ChangeCurrentLevelTo(std::int64_t level, bool overrideCloudStatus) {
  if (!ValidateInstance()) return;
  _instance->_profile->SetCurrentLevel(level);
  _instance->_profile->SyncCurrentLevel(overrideCloudStatus);
}

void PlayerProfile::IncreaseTotalLaunchCount() {
  if (!ValidateInstance()) return;
  PlayerProfileData& p = *_instance->_profile;
  // Neither this setter nor the merge after it asks for a save, so the local file receives the new
  // count with the next write made for another reason.
  p.SetLaunchCount(p.LaunchCount() + 1);
  p.SyncAchievementData(false);
}

void PlayerProfile::IncreaseLong(std::string_view propKey) {
  if (ValidateInstance()) _instance->_profile->IncreaseLong(propKey, 1);
}

void PlayerProfile::SetLongValue(std::string_view propKey, std::int64_t value) {
  if (ValidateInstance()) _instance->_profile->SetLongValue(propKey, value);
}

std::int64_t PlayerProfile::GetLongValue(std::string_view longKey) {
  return ValidateInstance() ? _instance->_profile->GetLongValue(longKey) : 0;
}

// Null without an instance or when the key has no long property, so a caller must test the result
// before subscribing.
SignalsFramework::Signal<std::int64_t>* PlayerProfile::LongChanged(std::string_view propertyKey) {
  return ValidateInstance() ? _instance->_profile->GetPropChangedSignal(propertyKey) : nullptr;
}

void PlayerProfile::MuteSound(bool value) {
  if (!ValidateInstance()) return;
  _instance->_profile->SoundMute = value;
  SoundMuted.Fire(value);
}

void PlayerProfile::CompleteTutorial(bool value) {
  if (ValidateInstance()) _instance->_profile->SetTutorialCompleted(value);
}

void PlayerProfile::ShopTabPress() {
  if (ValidateInstance() && !_instance->_profile->ShopTabHasAlreadyPressed)
    _instance->_profile->ShopTabHasAlreadyPressed = true;
}

void PlayerProfile::CharacterTabPress() {
  if (ValidateInstance() && !_instance->_profile->CharacterTabHasAlreadyPressed)
    _instance->_profile->CharacterTabHasAlreadyPressed = true;
}

// The pointer comparison ignores any record that is not the live one, such as one not yet moved
// into `_profile`.
void PlayerProfile::RecordChanged(const PlayerProfileData* record) {
  if (_instance && _instance->_profile.get() == record) _instance->_saveRequested = true;
}

void PlayerProfile::SaveAfterProfile(std::string_view key, std::function<void()> write) {
  if (!write) return;
  if (!_instance) {
    write();
    return;
  }
  // Writes run in the order in which their keys were first queued; a replacement keeps its
  // predecessor's place. The request below matters even when the record did not change: the save
  // then finds equal bytes, counts as held, and the write goes ahead.
  auto& pending = _instance->_pairedWrites;
  auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == key; });
  if (it != pending.end())
    it->second = std::move(write);
  else
    pending.emplace_back(std::string(key), std::move(write));
  _instance->_saveRequested = true;
}

void PlayerProfile::SetProfileReady() {
  if (!ValidateInstance() || _instance->_isProfileReady) return;
  // Set before the signal fires, so a handler that calls back into this method cannot announce
  // readiness twice.
  _instance->_isProfileReady = true;
  playerProfileLog()->info("profile ready");
  ProfileReady.Fire();
}

// --- instance -----------------------------------------------------------------------------------------------

void PlayerProfile::OnNewScore(std::int64_t score) {
  if (score <= _profile->HighScore()) return;
  // A tie is not a new best. The merge may lift the record above this run: 900 beats a local 700,
  // but with 1200 in the cloud the record ends at 1200, and the beaten count still rises by 1.
  _profile->SetHighScore(score);
  _profile->SyncScore(false);
  _profile->IncreaseLong(SyncKeys::HighScoreBeatenCount, 1);
}

// Leaves a usable record whatever the file holds. The decoded record replaces the default one only
// on success; a missing, refused or unreadable file keeps the defaults built by the constructor. A
// refused file is moved aside before the first write, while an unreadable one turns saving off.
void PlayerProfile::LoadLocalData() {
  const auto path = FullPath();
  zk::removeStaleTemporaries(DirPath());
  SaveFileRead file = ReadSaveFile(path);
  switch (file.status) {
    case SaveFileRead::Status::Missing:
      break;
    case SaveFileRead::Status::Read: {
      auto record = ProfileDataSerializer::FromDocument(file.document);
      if (!record) {
        playerProfileLog()->error("{}: {}", path.string(), record.error().message);
        // The bytes were read but do not form a profile, so the file is treated like one the
        // reader refused.
        _rejectedSavePending = true;
      } else if (*record) {
        _profile = std::move(*record);
      } else {
        _profile = std::make_unique<PlayerProfileData>();  // a null record
      }
      break;
    }
    case SaveFileRead::Status::Rejected:
      playerProfileLog()->error("{}: {}", path.string(), file.error);
      _rejectedSavePending = true;
      break;
    case SaveFileRead::Status::Unreadable:
      // Nothing is known of its bytes: the file is left as it is and not written over this launch.
      playerProfileLog()->error("{}; the profile starts from defaults and is not saved this launch", file.error);
      _saveBlocked = true;
      _saveNotice = "Your saved progress could not be opened. It is left untouched, and this session is not saved.";
      break;
  }
  if (_rejectedSavePending)
    _saveNotice = "Your saved progress could not be read. The damaged file is kept aside and a new save begins.";
  _profile->InitSyncProperties();
  // Runs once the final record is in place. A stored level of 0 becomes 1, and as the record is
  // live, the change also asks for a save.
  if (_profile->CurrentLevel() < 1) _profile->SetCurrentLevel(1);
  // Set for each status, since from here the record is what the player should keep; the unreadable
  // case is held back by `_saveBlocked` instead.
  _loaded = true;
}

void PlayerProfile::KeepRejectedSaveAside() {
  if (!_rejectedSavePending) return;
  // Lowered before the attempt, so the move is tried once. If it fails, `_saveBlocked` takes over
  // and protects the file.
  _rejectedSavePending = false;
  std::error_code ec;
  if (!std::filesystem::exists(FullPath(), ec)) return;
  if (KeepRejectedFile(FullPath()).empty()) {
    // Written over, the refused file would be lost for good.
    playerProfileLog()->error("the profile is not saved this launch, so that {} is not lost", FullPath().string());
    _saveBlocked = true;
  }
}

std::string PlayerProfile::TakeSaveNotice() {
  return _instance ? std::exchange(_instance->_saveNotice, std::string()) : std::string();
}

bool PlayerProfile::SaveLocalData() {
  // Cleared before the work, so a request raised while saving survives and leads to another save
  // at a later frame end.
  _saveRequested = false;
  const bool held = WriteRecordIfChanged();
  world().preferences().save();
  if (_pairedWrites.empty()) return held;
  // The list is emptied before the callbacks run, so one that calls SaveAfterProfile queues for
  // the next save and does not alter the list being walked. After a failed save the writes are
  // dropped, not kept for a retry.
  auto paired = std::move(_pairedWrites);
  _pairedWrites.clear();
  if (held) {
    for (auto& [key, write] : paired) write();
  } else {
    for (auto& [key, write] : paired)
      playerProfileLog()->warn("{} is not written: the profile save that holds its effect did not happen", key);
  }
  return held;
}

bool PlayerProfile::WriteRecordIfChanged() {
  if (!_loaded) return false;  // a save now would replace the player's file with defaults
  // Off on purpose for this launch: the player's file is left intact, so this is no failed save (nothing is
  // counted), yet the paired records drop as for one.
  if (_saveBlocked) return false;
  if (world().dataDir().empty()) {
    if (!_warnedNoDataDir) playerProfileLog()->warn("no data directory; the profile is not saved");
    _warnedNoDataDir = true;
    return false;
  }
  auto bytes = ProfileDataSerializer::Serialize(*_profile);
  if (!bytes) {
    zk::recordSaveFailure(FullPath().string() + ": cannot serialise the profile: " + bytes.error().describe());
    return false;
  }
  // Also what keeps a pause followed by a focus loss to one write.
  if (*bytes == _lastWritten) return true;
  // Left until a write is certain to be tried: an unchanged record, or one that cannot be
  // serialised, leaves the refused file where it is.
  KeepRejectedSaveAside();
  if (_saveBlocked) return false;  // the refused file could not be kept aside, so it must not be replaced
  if (!WriteSaveBytes(FullPath(), *bytes)) return false;  // logged and counted by the writer
  // Updated only after success, so the next save after a failed one sees a difference and tries
  // again.
  _lastWritten = std::move(*bytes);
  return true;
}

void PlayerProfile::onApplicationPause(bool paused) {
  if (paused) SaveLocalData();
}

void PlayerProfile::onApplicationFocus(bool focused) {
  if (!focused) SaveLocalData();
}

void PlayerProfile::RunInitialization() {
  if (_initialized) {
    playerProfileLog()->warn("the profile was already initialised");
    return;
  }
  _initialized = true;
  // Loading comes before the subscriptions, because it may replace `_profile` and the handlers
  // should count on the loaded record.
  LoadLocalData();
  _profile->InitSyncProperties();

  NewScore.Subscribe([this](const std::int64_t& score) { OnNewScore(score); }).addTo(this);
  GameManager::GearboxEpicShift.Subscribe([] { IncreaseLong(SyncKeys::IdealLaunches); }).addTo(this);
  GameManager::GearboxShiftedPerfect.Subscribe([] { IncreaseLong(SyncKeys::PerfectLaunches); }).addTo(this);
  Vehicle::AcrobaticTrickDone.Subscribe([] { IncreaseLong(SyncKeys::AcroTricksCount); }).addTo(this);
  Vehicle::BoostReceived.Subscribe([] { IncreaseLong(SyncKeys::TotalBoostCount); }).addTo(this);

  // Subscribed before the sign-in handlers, since a successful sign-in starts the store and its
  // report must find a listener.
  _cloudInitialized = KeyValueStore::current().subscribeInitialized(
      [this](bool ok) { OnKeyValueStoreDidInitialize(ok); });  // ended in onDestroy

  AutoLogin::LoginSuccess.Subscribe([this] { OnLoginSuccess(); }).addTo(this);
  AutoLogin::LoginFailed.Subscribe([](const std::string&) { SetProfileReady(); }).addTo(this);

  startRoutine(EndOfFrameSaves());
}

zk::Routine PlayerProfile::EndOfFrameSaves() {
  while (true) {
    co_await zk::WaitEndOfFrame{};
    if (_saveRequested) SaveLocalData();
  }
}

void PlayerProfile::OnLoginSuccess() {
  startRoutine(CloudWaitRoutine());
  KeyValueStore::current().initialize();
  // Each sign-in adds one more periodic merge, as a later sign-in from the settings screen would.
  zk::Ref<PlayerProfile> self(this);
  world().dispatcher().addFrameRoutine([self, elapsed = 0.0f]() mutable {
    // Returning false ends this frame routine, which happens once the component is gone. While it
    // is inactive the routine stays but counts no time: disabled after 3 seconds, it syncs 2
    // active seconds after it is enabled again.
    PlayerProfile* p = self.get();
    if (!p) return false;
    if (!p->isActiveAndEnabled()) return true;
    elapsed += p->world().time().deltaTime;
    if (elapsed >= CloudSyncPeriod) {
      elapsed = 0;
      p->_profile->DoFullCloudSync(false);
    }
    return true;
  });
}

zk::Routine PlayerProfile::CloudWaitRoutine() {
  KeyValueStore::current().initialize();
  co_await zk::WaitSeconds{CloudWaitTimeout};
  // Bounds the wait for readiness when the store gives no report. If the store is up by now, its
  // own report has the task of announcing readiness.
  if (!KeyValueStore::current().isInitialized()) {
    playerProfileLog()->warn("Cloud timeout. Skipping.");
    SetProfileReady();
  }
}

void PlayerProfile::OnKeyValueStoreDidInitialize(bool success) {
  if (success || _reinitializationRunning) {
    _profile->DoFullCloudSync(false);
    SetProfileReady();
    return;
  }
  // A failed cloud start does not hold up the game: readiness is announced first and the retries
  // go on behind it.
  SetProfileReady();
  // Raised before the routine starts, as the routine lowers it on exit; set afterwards, it could
  // stay true if the routine ended at once.
  _reinitializationRunning = true;
  _cloudInitializationRoutine = startRoutine(ReinitializationRoutine());
}

zk::Routine PlayerProfile::ReinitializationRoutine() {
  // Also runs when the routine is stopped with its object, so a later report never sees a stale "running".
  struct ClearOnExit {
    PlayerProfile* p;
    ~ClearOnExit() {
      p->_reinitializationRunning = false;
      p->_cloudInitializationRoutine = {};
    }
  } clear{this};
  // Each round waits 30 seconds and then looks again, because the store may have come up
  // meanwhile. The outcome of an attempt arrives through the subscription to the store, not here.
  while (gameObject()->activeInHierarchy() && !KeyValueStore::current().isInitialized()) {
    co_await zk::WaitSeconds{ReinitializationTimer};
    if (!KeyValueStore::current().isInitialized()) KeyValueStore::current().initialize();
  }
}

}  // namespace PlayerControl
