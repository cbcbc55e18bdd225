#pragma once
// The end-of-run reward popup's signals. The popup itself comes with the rewards; the coin effects listen
// to SoftCurrencyCollect already.
#include "game/core/signal.h"

namespace UI {

class RewardPopup {
 public:
  // A reward is being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

}  // namespace UI
