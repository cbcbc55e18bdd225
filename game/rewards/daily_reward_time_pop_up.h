#pragma once
// Whether the daily reward's "come back later" popup is shown; the popup (game/minigame) sets it and registers its
// back action in DailyRewardManager::DailyRewardTimePopUpClose while it lives, so the back key can close it.
namespace DailyReward {

class DailyRewardTimePopUp {
 public:
  static inline bool ActiveNow = false;
};

}  // namespace DailyReward
