#pragma once
// The achievement rules: once the profile is ready it watches the profile's values and counters and
// reports each achievement whose goal a new value reaches. Counters also fire on every cloud merge, so a
// goal reached on another device is reported after the first merge.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace PlayerControl {

class AchievementProcessor : public zk::Component {
 public:
  static constexpr std::int64_t EasyGoingGoal = 1;
  static constexpr std::int64_t RapidProgressGoal = 10;
  static constexpr std::int64_t VirtuosoGoal = 100;
  static constexpr std::int64_t ExplorerGoal = 1500;
  static constexpr std::int64_t DesperatoGoal = 20;
  static constexpr std::int64_t ExtremeGoal = 50;
  static constexpr std::int64_t MarksmanGoal = 250;
  static constexpr std::int64_t LuckyGoal = 20000;
  static constexpr std::int64_t PathfinderGoal = 3000;
  static constexpr std::int64_t RecordHolder = 100;
  static constexpr std::int64_t Traveler = 4000;
  static constexpr std::int64_t ScientistGoal = 40;
  static constexpr std::int64_t MillionareGoal = 1000000;
  static constexpr std::int64_t CollectorGoal = 5;
  static constexpr std::int64_t BounceMaster = 5000;

  void DoDistanceChecks(std::int64_t distance);
  void DoAbilityFull();
  void DoAbilityLevel(std::int64_t level);
  static void ReportIfAbove(std::string_view achievementId, std::int64_t value, std::int64_t goal);
  static void ReportIfAboveEqual(std::string_view achievementId, std::int64_t value, std::int64_t goal);

 protected:
  void awake() override;

 private:
  void SubscribeToSources();
  bool _subscribed = false;
};

}  // namespace PlayerControl
