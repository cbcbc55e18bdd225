#pragma once
// The header's level progress bar. The score markers show and hide its best-distance mark through these
// signals; the bar's widget listens to them.
#include "game/core/signal.h"

namespace UI {

class ProgressBar {
 public:
  static inline SignalsFramework::Signal<> ShowBest;
  static inline SignalsFramework::Signal<> HideBest;
};

}  // namespace UI
