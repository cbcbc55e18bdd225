#pragma once
// The offline-reward popup's signals. The popup itself comes with the offline reward; the coin effects
// listen to SoftCurrencyCollect already.
#include "game/core/signal.h"

namespace UI {

class OfflineRewardPopup {
 public:
  // The offline earnings are being collected.
  static inline SignalsFramework::Signal<> SoftCurrencyCollect;
};

}  // namespace UI
