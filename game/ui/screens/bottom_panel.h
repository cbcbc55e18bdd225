#pragma once
// The bar at the bottom of the main menu that carries the ability tabs. Its tabs fill it; here it slides.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace Abilities {
class AbilityButton;
}

namespace UI {

class PanelBG;

class BottomPanel : public zk::Component {
 public:
  PanelBG* _panelBG = nullptr;

  // The selected tab, and the signal a tab fires when selected so the others reset.
  static inline Abilities::AbilityButton* ActiveTab = nullptr;
  static inline SignalsFramework::Signal<Abilities::AbilityButton*> ResetTabsExceptOne;

  void Show();
  void Hide();
  bool IsMoving() const;
};

}  // namespace UI
