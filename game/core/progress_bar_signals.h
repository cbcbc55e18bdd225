#pragma once
// The header progress bar's signals, fired by the world's score markers; the bar's widget listens. They live
// here, below both, so the world does not include the UI.
#include "game/core/signal.h"

namespace UI {

struct ProgressBarSignals {
  static inline SignalsFramework::Signal<> ShowBest;
  static inline SignalsFramework::Signal<> HideBest;
};

}  // namespace UI
