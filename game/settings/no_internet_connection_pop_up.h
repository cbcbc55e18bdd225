#pragma once
// The no-internet popup's signals. The popup itself (shown on Show, hidden on Hide) comes with the settings
// screen; the connectivity gate fires these already.
#include "game/core/signal.h"

namespace UI {

class NoInternetConnectionPopUp {
 public:
  static inline SignalsFramework::Signal<> Show;
  static inline SignalsFramework::Signal<> Hide;
};

}  // namespace UI
