/*
 * Shows the time left as the daily reward manager publishes it, and opens when the manager fires
 * its signal. Back closes the popup together with the board behind it, while a watched video
 * closes the popup alone and leaves the board showing. Show and Hide keep ActiveNow in step with
 * the root object.
 */
#include "game/minigame/daily_reward_time_pop_up.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/rewards/daily_reward_manager.h"

namespace MiniGame {

using DailyReward::DailyRewardManager;

void DailyRewardTimePopUp::awake() {
  if (_backBtn) _backBtn->onClick.addListener([this] { Back(); }, this);
  if (_getItNowBtn) _getItNowBtn->onClick.addListener([this] { GetItNow(); }, this);
  _timeLeft = DailyRewardManager::TimeLeft.Subscribe([this](const std::string& t) {
    if (_timeText) _timeText->setText(t);
  });
  _open = DailyRewardManager::DailyRewardTimePopUp.Subscribe([this](const int64_t&) { Show(); });
  // A plain callback holding a raw this, unlike the two subscriptions above, so onDestroy has to
  // clear it by hand.
  DailyRewardManager::DailyRewardTimePopUpClose = [this] { Back(); };
  Hide();
}

void DailyRewardTimePopUp::onDestroy() {
  rewardedVideoWatched.End();
  _timeLeft.dispose();
  _open.dispose();
  DailyRewardManager::DailyRewardTimePopUpClose = nullptr;
  ActiveNow = false;
}

void DailyRewardTimePopUp::Show() {
  if (_root) _root->setActive(true);
  ActiveNow = true;
}

void DailyRewardTimePopUp::Hide() {
  if (_root) _root->setActive(false);
  ActiveNow = false;
}

bool DailyRewardTimePopUp::IsShown() const { return _root && _root->activeSelf(); }

void DailyRewardTimePopUp::Back() {
  rewardedVideoWatched.End();
  if (MiniGameMg1* board = MiniGameMg1::Instance()) board->Hide();
  Hide();
}

void DailyRewardTimePopUp::GetItNow() {
  if (!IsShown() || !AdmobManager::IsVideoAvailable()) return;
  // The wait starts before the signal fires, so an answer given during Fire already finds it
  // running.
  rewardedVideoWatched.Start([this] { Hide(); });
  DailyRewardManager::GetAnotherGameTry.Fire();
}

}  // namespace MiniGame
