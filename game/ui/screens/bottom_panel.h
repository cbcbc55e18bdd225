#pragma once
// The bar at the bottom of the main menu that carries the ability tabs and the information view above them.
// It slides in and out with the menu, keeps the selected tab, and resets every other tab when one is selected.
#include <vector>

#include "engine/core/component.h"
#include "game/core/signal.h"
#include "game/settings/ability_data.h"

namespace Abilities {
class Ability;
class AbilityButton;
}  // namespace Abilities

namespace UI {

class PanelBG;

class BottomPanel : public zk::Component {
 public:
  PanelBG* _panelBG = nullptr;
  Abilities::Ability* Ability = nullptr;
  // Every tab below the panel; gathered at creation when not set.
  std::vector<Abilities::AbilityButton*> _abilityButtonList;

  // The selected tab, and the signal a tab fires when selected so the others reset.
  static inline Abilities::AbilityButton* ActiveTab = nullptr;
  static inline SignalsFramework::Signal<Abilities::AbilityButton*> ResetTabsExceptOne;

  void Show();
  void Hide();
  bool IsMoving() const;
  Abilities::AbilityButton* GetAbilityButtonByAbilityType(Abilities::AbilityType type) const;
  void UpdateInfoForDefaultTab();

  void awake() override;
};

}  // namespace UI
