#pragma once
// The skin screens' signals, heard by the effects and sounds, which sit below the UI.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace UI::Skins {

struct NewSkinPopUpSignals {
  // The popup was shown.
  static inline SignalsFramework::Signal<> NewSkinPopUpShow;
};

struct SkinsScreenSignals {
  // A skin was bought.
  static inline SignalsFramework::Signal<> SkinPurchased;
  // The skin item last pressed for buying (its rect is where the purchase effect starts); none at start.
  static inline zk::Ref<zk::Component> LastClickPurchaseSkin;
};

}  // namespace UI::Skins
