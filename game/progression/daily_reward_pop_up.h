#pragma once
// The daily-reward popup's signals. The popup itself comes with the daily reward; the coin effects listen
// to SoftCurrencyCollect already.
#include "game/core/signal.h"

namespace UI {

class DailyRewardPopUp {
 public:
  // The daily reward is being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

}  // namespace UI
