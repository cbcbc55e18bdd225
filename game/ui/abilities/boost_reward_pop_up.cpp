/*
 * Opening and closing go through the static Show and Hide signals, so callers need no pointer to
 * the popup. Showing updates the bottom panel first, then writes the count and activates the root.
 * Collecting fires GetBoost with the active tab and closes the popup directly, without going
 * through Hide.
 */
#include "game/ui/abilities/boost_reward_pop_up.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/pickups/free_ability_generator.h"
#include "game/settings/settings.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/header/text_pattern.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"

namespace UI {

void BoostRewardPopUp::awake() {
  if (_root) _root->setActive(false);
  Show.Subscribe([this] { OnShow(); }).addTo(this);
  Hide.Subscribe([this] {
        if (_root) _root->setActive(false);
      })
      .addTo(this);
}

void BoostRewardPopUp::OnShow() {
  GUIManager* gui = GUIManager::Instance();
  if (BottomPanel* panel = gui && gui->BrandingScreen ? gui->BrandingScreen->_bottomPanel : nullptr) {
    if (Abilities::AbilityButton* boost = panel->GetAbilityButtonByAbilityType(Abilities::AbilityType::Boost))
      boost->Hide();
    panel->UpdateInfoForDefaultTab();
  }
  Abilities::AbilitySettings* settings = RuntimeSettings::Settings::AbilitySettings;
  // The count falls back to 1 when no ability settings are loaded; a boostCount of 3 gives "+3 to
  // boost".
  if (_countText)
    _countText->setText(FormatArg0("+{0} to boost", fmt::format("{}", settings ? settings->GetInt("boostCount") : 1)));
  if (_root) _root->setActive(true);
}

void BoostRewardPopUp::CollectBtn() {
  Abilities::FreeAbilityGenerator::GetBoost.Fire(BottomPanel::ActiveTab);
  if (_root) _root->setActive(false);
}

}  // namespace UI
