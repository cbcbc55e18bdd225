#pragma once
// The daily reward's "come back later" popup. It sets ActiveNow while it is shown and registers its back action
// in DailyRewardManager::DailyRewardTimePopUpClose while it lives, so the back key can close it.
namespace DailyReward {

class DailyRewardTimePopUp {
 public:
  static inline bool ActiveNow = false;
};

}  // namespace DailyReward
