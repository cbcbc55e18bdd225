/*
 * Turns an ability or the boost into the information view's texts and its choice of buy button.
 * Both Setup overloads write the name and description first, then call Handle on the button pair;
 * a label or pair that is not linked is passed over.
 */
#include "game/ui/abilities/ability.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/pickups/free_ability_generator.h"
#include "game/run/run_links.h"
#include "game/ui/abilities/purchase_btn.h"

namespace Abilities {

void Ability::Name(const std::string& name) {
  if (name == _name) return;
  _name = name;
  if (nameText) nameText->setText(_name);
}

void Ability::Desription(const std::string& text) {
  if (text == _description) return;
  _description = text;
  if (description) description->setText(_description);
}

// GeneratedReward may be empty, so it is tested before its Id is read. An offer for another
// ability leaves this one's price showing.
bool Ability::OffersVideo(const AbilityData& abilityData) {
  const auto& offer = FreeAbilityGenerator::GeneratedReward;
  return offer && offer->Id == abilityData.Id && AdmobManager::IsVideoAvailable() &&
         !PlayerControl::RunLinks::get().tutorialRunning();
}

void Ability::Setup(const AbilityData& abilityData, const std::string& text, int32_t levelNumber, int64_t price) {
  Name(abilityData.Name);
  Desription(text);
  if (ToggleBtn) {
    // Handle takes true for the price button, hence the negation. The boost's Setup hides the
    // level label on the video button, so it must be shown again here.
    ToggleBtn->Handle(!OffersVideo(abilityData), levelNumber, price);
    if (ToggleBtn->ForAds && ToggleBtn->ForAds->levelNumberText)
      ToggleBtn->ForAds->levelNumberText->gameObject()->setActive(true);
  }
}

void Ability::Setup(const std::string& name, const std::string& text) {
  Name(name);
  Desription(text);
  if (ToggleBtn) {
    ToggleBtn->Handle(false);
    // The boost has no level: the video button must not show the last ability's.
    if (ToggleBtn->ForAds && ToggleBtn->ForAds->levelNumberText)
      ToggleBtn->ForAds->levelNumberText->gameObject()->setActive(false);
  }
}

}  // namespace Abilities
