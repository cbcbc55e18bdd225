#pragma once
// The header's level progress bar. The score markers show and hide its best-distance mark through its
// signals; the bar's widget listens to them.
#include "game/core/progress_bar_signals.h"

namespace UI {

class ProgressBar : public ProgressBarSignals {};

}  // namespace UI
