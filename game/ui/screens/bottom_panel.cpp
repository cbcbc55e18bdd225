/*
 * Joins the ability tabs into one group and passes Show and Hide on to the sliding background. A
 * tab announces its selection through ResetTabsExceptOne, and the subscription made in awake
 * resets the other tabs. Lookups walk _abilityButtonList, so they find nothing until it is filled.
 */
#include "game/ui/screens/bottom_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/reset_registry.h"
#include "game/pickups/free_ability_generator.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/screens/panel_bg.h"

namespace UI {
namespace {
// The static pointer would otherwise survive a static reset and name a tab that is gone.
const bool kResetRegistered = (zk::registerStaticReset([] { BottomPanel::ActiveTab = nullptr; }), true);
}

void BottomPanel::awake() {
  (void)kResetRegistered;
  if (_abilityButtonList.empty()) gameObject()->getComponentsInChildren(_abilityButtonList, true);
  ResetTabsExceptOne
      .Subscribe([this](Abilities::AbilityButton* const& selected) {
        for (Abilities::AbilityButton* b : _abilityButtonList)
          if (b && b != selected && b->gameObject()->activeInHierarchy()) b->ResetTab();
      })
      .addTo(this);
  // The callback captures nothing and reads the static ActiveTab, so it does not depend on this
  // panel staying alive.
  Abilities::FreeAbilityGenerator::UpdateSelectedTab = [] {
    if (ActiveTab) ActiveTab->UpdateInfo(false);
  };
}

void BottomPanel::Show() {
  if (_panelBG) _panelBG->Show();
}

void BottomPanel::Hide() {
  if (_panelBG) _panelBG->Hide();
}

bool BottomPanel::IsMoving() const { return _panelBG && _panelBG->IsMoving(); }

Abilities::AbilityButton* BottomPanel::GetAbilityButtonByAbilityType(Abilities::AbilityType type) const {
  for (Abilities::AbilityButton* b : _abilityButtonList)
    if (b && b->AbilityData.AbilityType == type) return b;
  return nullptr;
}

void BottomPanel::UpdateInfoForDefaultTab() {
  for (Abilities::AbilityButton* b : _abilityButtonList)
    if (b && b->DefaultActive) b->UpdateInfo(false);
}

}  // namespace UI
