#pragma once
// The rate-us prompt's signals, shared by the game flow (which asks and waits) and the prompt itself.
#include "game/core/signal.h"

namespace Ads {

struct RateUsSignals {
  // The game flow asks whether to show the prompt (after the end-of-run reward was collected).
  static inline SignalsFramework::Signal<> Show;
  // The prompt is over, or decided not to open: fired exactly once per Show.
  static inline SignalsFramework::Signal<> RateUsWindowClose;
};

}  // namespace Ads
