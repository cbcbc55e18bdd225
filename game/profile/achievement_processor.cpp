/*
 * Turns changes in the player's profile into achievement reports. On awake it subscribes to the
 * profile's signals, at once or when the profile becomes ready, and the handlers compare the new
 * value with a goal and pass the id to AchievementReporter. It keeps no record of what was
 * reported: a value past its goal is passed on again at the next change, and the reporter drops
 * the repeat.
 */
#include "game/profile/achievement_processor.h"

#include "engine/core/log.h"
#include "game/profile/a_const.h"
#include "game/profile/achievement_reporter.h"
#include "game/profile/player_profile.h"

namespace PlayerControl {

using RuntimeConsts::AConst;

namespace {

// The ability ids whose levels count towards the upgrade achievements.
constexpr std::string_view kUpgradeAbilities[] = {"speed", "acceleration", "offlineEarning"};

}  // namespace

void AchievementProcessor::awake() {
  // Usually created before the profile is ready; created later, it starts at once.
  if (PlayerProfile::IsReady())
    SubscribeToSources();
  else
    PlayerProfile::ProfileReady.SubscribeFirst([this](const SignalsFramework::Unit&) { SubscribeToSources(); })
        .addTo(this);
}

// The flag makes a second call do nothing, so no source gets two handlers.
void AchievementProcessor::SubscribeToSources() {
  if (_subscribed) return;
  _subscribed = true;
  auto counter = [this](std::string_view key, std::string_view id, std::int64_t goal) {
    auto* signal = PlayerProfile::LongChanged(key);
    if (!signal) {
      zk::log::get("achievements")->error("no counter \"{}\" to watch", key);
      return;
    }
    // Both captures are copies, and the id views a string literal, so the handler does not depend
    // on this function's locals.
    signal->Subscribe([id, goal](const std::int64_t& v) { ReportIfAboveEqual(id, v, goal); }).addTo(this);
  };
  counter(SyncKeys::IdealLaunches, AConst::EasyGoing, EasyGoingGoal);
  counter(SyncKeys::TotalBoostCount, AConst::Desperato, DesperatoGoal);
  counter(SyncKeys::PerfectLaunches, AConst::Marksman, MarksmanGoal);
  counter(SyncKeys::AcroTricksCount, AConst::Virtuoso, VirtuosoGoal);
  counter(SyncKeys::TotalSoftCurrencyChanged, AConst::Millionaire, MillionareGoal);
  counter(SyncKeys::HighScoreBeatenCount, AConst::RecordHolder, RecordHolder);

  // One ability's new level is enough here; the signal below carries no data, so DoAbilityFull
  // reads the levels back from the profile.
  PlayerProfile::AbilityDataChanged.Subscribe([this](const UnlockedAbilityData& d) { DoAbilityLevel(d.UpgradeLevel); })
      .addTo(this);
  PlayerProfile::AbilitiesChanged.Subscribe([this] { DoAbilityFull(); }).addTo(this);
  PlayerProfile::HighScoreChanged.Subscribe([this](const std::int64_t& d) { DoDistanceChecks(d); }).addTo(this);
  PlayerProfile::LaunchCountChanged
      .Subscribe([](const std::int64_t& n) { ReportIfAboveEqual(AConst::Extreme, n, ExtremeGoal); })
      .addTo(this);
  // Compares the balance at the moment of the change, not the total earned: spending before 20000
  // is reached pushes the goal back.
  PlayerProfile::SoftCurrencyChanged
      .Subscribe([](const std::int64_t& balance) { ReportIfAboveEqual(AConst::Lucky, balance, LuckyGoal); })
      .addTo(this);
  PlayerProfile::UnlockedSkinsChanged
      .Subscribe([](const SkinUnlockData&) {
        // A strict comparison, unlike the other goals: with CollectorGoal at 5, the sixth unlocked
        // skin earns it.
        ReportIfAbove(AConst::Collector, PlayerProfile::UnlockedSkinCount(), CollectorGoal);
      })
      .addTo(this);
}

// The goals are tested independently, so one long flight can earn several: 4200 reports Explorer
// (1500), Traveler (4000) and Pathfinder (3000), but not BounceMaster (5000).
void AchievementProcessor::DoDistanceChecks(std::int64_t distance) {
  ReportIfAboveEqual(AConst::Explorer, distance, ExplorerGoal);
  ReportIfAboveEqual(AConst::Traveler, distance, Traveler);
  ReportIfAboveEqual(AConst::BounceMaster, distance, BounceMaster);
  ReportIfAboveEqual(AConst::Pathfinder, distance, PathfinderGoal);
}

// Levels are judged one ability at a time and never summed: 10 earns RapidProgress, and 40 earns
// Scientist too.
void AchievementProcessor::DoAbilityLevel(std::int64_t level) {
  ReportIfAboveEqual(AConst::RapidProgress, level, RapidProgressGoal);
  ReportIfAboveEqual(AConst::Scientist, level, ScientistGoal);
}

void AchievementProcessor::DoAbilityFull() {
  for (std::string_view id : kUpgradeAbilities) DoAbilityLevel(PlayerProfile::GetUpgradeLevel(id));
}

void AchievementProcessor::ReportIfAbove(std::string_view achievementId, std::int64_t value, std::int64_t goal) {
  if (value > goal) AchievementReporter::ReportAchievement(achievementId, 1, 100);
}

void AchievementProcessor::ReportIfAboveEqual(std::string_view achievementId, std::int64_t value, std::int64_t goal) {
  if (value >= goal) AchievementReporter::ReportAchievement(achievementId, 1, 100);
}

}  // namespace PlayerControl
