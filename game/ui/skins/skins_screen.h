#pragma once
// The skins screen's purchase signal and the item last pressed for buying. The screen itself comes with the
// skin screens; the purchase effect listens already and starts at that item.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace UI::Skins {

class SkinsScreen {
 public:
  // A skin was bought.
  static inline SignalsFramework::Signal<> SkinPurchased;
  // The skin item last pressed for buying (its rect is where the purchase effect starts); none at start.
  static inline zk::Ref<zk::Component> LastClickPurchaseSkin;
};

}  // namespace UI::Skins
