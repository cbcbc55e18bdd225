#pragma once
// The daily-reward popup. The popup itself comes with the daily reward; the coin effects listen to its
// SoftCurrencyCollect already.
#include "game/core/reward_popup_signals.h"

namespace UI {

class DailyRewardPopUp : public DailyRewardPopUpSignals {};

}  // namespace UI
