#pragma once
// The one service through which the game reads and changes the player's persistent data. It lives on a
// scene object kept across scene loads, loads its record from "Persistence/LocalData.dat" at start-up,
// starts the cloud store after sign-in, merges with the cloud copy every five seconds, and announces
// readiness once with ProfileReady. Its interface is static: callers never hold a reference to it.
//
// Saving: a change of a currency, the level, an upgrade, an unlock or the best distance (also from a cloud
// merge) asks for a save; the requests of a frame become one write at the end of that frame, so a kill
// loses at most the frame in progress. A pause or a focus loss writes at once. A write is skipped when the
// record is unchanged since the last one. Records whose effect lives in the profile (the daily allocation's
// day) are written only after the profile save that holds that effect.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"
#include "game/profile/player_profile_data.h"
#include "game/profile/skin_data.h"
#include "game/profile/skin_unlock_data.h"
#include "game/profile/unlocked_ability_data.h"

namespace PlayerControl {

class PlayerProfile : public zk::Component {
 public:
  static constexpr std::string_view DirName = "Persistence";
  static constexpr std::string_view FileName = "LocalData.dat";
  static constexpr float ReinitializationTimer = 30.0f;  // seconds between cloud retries
  static constexpr float CloudWaitTimeout = 10.0f;       // how long readiness waits for the cloud
  static constexpr float CloudSyncPeriod = 5.0f;

  // The profile's signals; process-wide, so a replaced record keeps firing the same ones.
  static inline SignalsFramework::Signal<std::int64_t> NewScore;  // fired by the run with its distance
  static inline SignalsFramework::Signal<std::int64_t> HighScoreChanged;
  static inline SignalsFramework::Signal<std::int64_t> CurrentLevelChanged;
  static inline SignalsFramework::Signal<std::int64_t> SoftCurrencyChanged;
  static inline SignalsFramework::Signal<std::int64_t> HardCurrencyChanged;
  static inline SignalsFramework::Signal<std::int64_t> LaunchCountChanged;
  static inline SignalsFramework::Signal<UnlockedAbilityData> AbilityDataChanged;
  static inline SignalsFramework::Signal<> AbilitiesChanged;
  static inline SignalsFramework::Signal<SkinData> CurrentSkinChanged;
  static inline SignalsFramework::Signal<SkinUnlockData> UnlockedSkinsChanged;
  static inline SignalsFramework::Signal<std::string> CurrentCharacterChanged;
  static inline SignalsFramework::Signal<bool> SoundMuted;
  static inline SignalsFramework::Signal<> ProfileReady;

  PlayerProfile();
  ~PlayerProfile() override;

  // Reads of the live instance's record (defaults, with an error logged, when there is none).
  static PlayerProfile* Instance() { return _instance; }
  static bool IsReady();
  static std::filesystem::path DirPath();
  static std::filesystem::path FullPath();
  static std::int64_t HighScore();
  static std::int64_t CurrentLevel();
  static std::int64_t SoftCurrency();
  static std::int64_t HardCurrency();
  static std::int64_t LaunchCount();
  static std::string CurrentSkin();  // empty when none
  static std::string CurrentRandomSkin();
  static std::string CurrentCharacter();
  static std::vector<std::string> UnlockedSkins();
  static std::int32_t UnlockedSkinCount();
  static bool HasSkinAssigned();
  static bool HasCharacterAssigned();
  static bool SoundMute();
  static bool TutorialCompleted();
  static bool ShopTabHasAlreadyPressed();
  static bool CharacterTabHasAlreadyPressed();

  // Called once by the start-up sequence.
  static void StartInitialization();
  // False, and nothing changes, when the balance would go below 0 (a refused purchase).
  static bool AddSoftCurrency(std::int64_t amount);
  static bool AddHardCurrency(std::int64_t amount);
  static std::int32_t GetUpgradeLevel(std::string_view abilityId);
  static void UpgradeAbility(std::string_view abilityId);
  static void ChangeSkinTo(const std::string& skinId, bool sendSignal);
  static void ChangeRandomSkinTo(const std::string& skinId);
  static void SelectCharacter(const std::string& id, bool track);
  static bool HasUnlockedSkin(std::string_view skinId);
  static void UnlockSkin(const std::string& skinId, bool shouldReport);
  static void ChangeCurrentLevelTo(std::int64_t level, bool overrideCloudStatus);
  static void IncreaseTotalLaunchCount();
  static void IncreaseLong(std::string_view propKey);
  static void SetLongValue(std::string_view propKey, std::int64_t value);
  static std::int64_t GetLongValue(std::string_view longKey);
  static SignalsFramework::Signal<std::int64_t>* LongChanged(std::string_view propertyKey);
  static void MuteSound(bool value);
  static void CompleteTutorial(bool value);
  static void ShopTabPress();
  static void CharacterTabPress();
  // Logs an error and returns false when no instance exists.
  static bool ValidateInstance();
  // Fires ProfileReady the first time only.
  static void SetProfileReady();
  // The record's change hook: when `record` is the live one, asks for a save at the end of this frame (all
  // the requests of a frame become one write).
  static void RecordChanged(const PlayerProfileData* record);
  // Writes a record paired with the profile (its effect, such as granted currency, is in the profile) right
  // after the profile save of this frame, and not at all if that save fails. A later call with the same key
  // replaces a pending one. Without a profile there is nothing to pair with: it writes at once.
  static void SaveAfterProfile(std::string_view key, std::function<void()> write);

  void OnNewScore(std::int64_t score);
  void LoadLocalData();
  // Writes the record unless it is unchanged since the last write, flushes the preferences, then the paired
  // records. True when the save file holds the current record.
  bool SaveLocalData();
  void OnKeyValueStoreDidInitialize(bool success);

  PlayerProfileData& Profile() { return *_profile; }
  // What the player should be told about the save of this launch (one that could not be read at all, or whose
  // bytes were refused), once: empty when there is nothing to tell or it was taken already.
  static std::string TakeSaveNotice();
  // The save could not be read, or a refused one could not be kept aside: it is not written over this launch.
  bool SavingBlocked() const { return _saveBlocked; }
  bool CloudRetryRunning() const { return _reinitializationRunning; }

 protected:
  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

 private:
  void RunInitialization();
  void OnLoginSuccess();
  zk::Routine CloudWaitRoutine();
  zk::Routine ReinitializationRoutine();
  zk::Routine EndOfFrameSaves();
  bool WriteRecordIfChanged();
  // Moves a save file the reader rejected aside, once, before the first save replaces it.
  void KeepRejectedSaveAside();

  static inline PlayerProfile* _instance = nullptr;

  std::unique_ptr<PlayerProfileData> _profile;
  zk::RoutineHandle _cloudInitializationRoutine;
  bool _reinitializationRunning = false;
  bool _isProfileReady = false;
  bool _initialized = false;
  bool _loaded = false;  // nothing is written before the save file was read
  bool _saveRequested = false;
  bool _warnedNoDataDir = false;
  std::vector<std::uint8_t> _lastWritten;  // the bytes of the last successful write
  std::vector<std::pair<std::string, std::function<void()>>> _pairedWrites;
  bool _rejectedSavePending = false;
  bool _saveBlocked = false;
  std::string _saveNotice;
  zk::rx::Subscription _cloudInitialized;
};

}  // namespace PlayerControl
