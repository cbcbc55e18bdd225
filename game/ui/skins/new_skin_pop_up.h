#pragma once
// The new-skin popup's signals. The popup itself comes with the skin screens; its effect and sound play
// on NewSkinPopUpShow already.
#include "game/core/signal.h"

namespace UI::Skins {

class NewSkinPopUp {
 public:
  // The popup was shown.
  static inline SignalsFramework::Signal<> NewSkinPopUpShow;
};

}  // namespace UI::Skins
