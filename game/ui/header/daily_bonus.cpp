/*
 * Ties the daily mini-game's state to a menu button: awake forwards presses as a launch signal and
 * subscribes to the countdown text and the ready flag, start lets Show decide on visibility, and
 * onDestroy ends the subscriptions.
 */
#include "game/ui/header/daily_bonus.h"

#include "engine/core/game_object.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/header/text_pattern.h"

namespace UI {

using DailyReward::DailyRewardManager;

void DailyBonus::awake() {
  if (_button) _button->onClick.addListener([] { DailyRewardManager::LaunchMiniGame.Fire(); }, this);
  _subs.push_back(DailyRewardManager::TimeLeft.Subscribe([this](const std::string& t) {
    if (_timeText) _timeText->setText(t);
  }));
  _subs.push_back(DailyRewardManager::IsAvailable.Subscribe([this](const bool& ready) {
    if (ready) {
      HideCountPanel();
      DecreaseImage();
    } else {
      ShowCountPanel();
      ToDefaultSizeImage();
    }
  }));
}

void DailyBonus::onDestroy() {
  for (auto& s : _subs) s.dispose();
  _subs.clear();
}

void DailyBonus::Show() {
  // Missing settings count as switched off, and an element that was visible before is hidden
  // again.
  if (!GameSettingBool("miniGameEnabled", false)) {
    Hide();
    return;
  }
  if (_uiElement) _uiElement->show();
}

void DailyBonus::Hide() {
  if (_uiElement) _uiElement->hide();
}

bool DailyBonus::IsShown() const { return _uiElement && _uiElement->isShown(); }

void DailyBonus::ShowCountPanel() {
  if (_countPanel) _countPanel->setActive(true);
}
void DailyBonus::HideCountPanel() {
  if (_countPanel) _countPanel->setActive(false);
}
void DailyBonus::ToDefaultSizeImage() {
  // Both fields are heights in spite of their names; the menu layout sets 180 here and 140 for the
  // short form.
  if (_rt) _rt->setHeight(_defaultYPos);
}
void DailyBonus::DecreaseImage() {
  if (_rt) _rt->setHeight(_offsetYPos);
}

}  // namespace UI
