#pragma once
// The skins screen. The screen itself comes with the skin screens; the purchase effect listens to its signal
// already and starts at the item last pressed for buying.
#include "game/core/skin_screen_signals.h"

namespace UI::Skins {

class SkinsScreen : public SkinsScreenSignals {};

}  // namespace UI::Skins
