#pragma once
// The offline-reward popup. The popup itself comes with the offline reward; the coin effects listen to its
// SoftCurrencyCollect already.
#include "game/core/reward_popup_signals.h"

namespace UI {

class OfflineRewardPopup : public OfflineRewardPopupSignals {};

}  // namespace UI
