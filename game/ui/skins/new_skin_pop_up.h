#pragma once
// The new-skin popup. The popup itself comes with the skin screens; its effect and sound play on
// NewSkinPopUpShow already.
#include "game/core/skin_screen_signals.h"

namespace UI::Skins {

class NewSkinPopUp : public NewSkinPopUpSignals {};

}  // namespace UI::Skins
