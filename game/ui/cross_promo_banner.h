#pragma once
// The cross-promotion banner. PanelState is true while a panel screen is open (the banner keeps out of its way)
// and false once it closes.
#include "game/core/signal.h"

namespace UI {

class CrossPromoBanner {
 public:
  static inline SignalsFramework::Signal<bool> PanelState;
};

}  // namespace UI
