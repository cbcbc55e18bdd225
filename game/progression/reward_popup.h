#pragma once
// The end-of-run reward popup. The popup itself comes with the rewards; the coin effects listen to its
// SoftCurrencyCollect already.
#include "game/core/reward_popup_signals.h"

namespace UI {

class RewardPopup : public RewardPopupSignals {};

}  // namespace UI
