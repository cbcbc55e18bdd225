#pragma once
// The skin screens' signals, heard by the effects and sounds, which sit below the UI.
#include "engine/core/component.h"
#include "game/core/event.h"
#include "game/core/signal.h"
#include "game/core/skin_unlock_data.h"

namespace UI::Skins {

struct NewSkinPopUpSignals {
  // The popup was shown.
  static inline SignalsFramework::Signal<> NewSkinPopUpShow;
  // The popup's entry: show this skin. No handler means no popup, and then nothing waits for SkinSelect.
  static inline PlayerControl::Event<const PlayerControl::SkinUnlockData&> NewSkinAvailable;
  // The popup is done (its skin taken, or nothing left to show): the end of the run goes on.
  static inline PlayerControl::Event<> SkinSelect;
};

struct SkinsScreenSignals {
  // A skin was bought.
  static inline SignalsFramework::Signal<> SkinPurchased;
  // The skin item last pressed for buying (its rect is where the purchase effect starts); none at start.
  static inline zk::Ref<zk::Component> LastClickPurchaseSkin;
};

}  // namespace UI::Skins
