#pragma once
// The reward popups' signals, heard by the coin effects. Each popup has its own signal, so a listener can
// tell them apart.
#include "game/core/signal.h"

namespace UI {

struct RewardPopupSignals {
  // A reward is being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

struct OfflineRewardPopupSignals {
  // The offline earnings are being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

struct DailyRewardPopUpSignals {
  // The daily reward is being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

}  // namespace UI
