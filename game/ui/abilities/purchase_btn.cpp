/*
 * Writes a buy button's level and price and switches its interactable state, while ToggleBtn
 * decides which of the two buttons is visible and fills only that one.
 */
#include "game/ui/abilities/purchase_btn.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/header/text_pattern.h"

namespace Abilities {

void PurchaseBtn::awake() { button(); }

zk::ui::Button* PurchaseBtn::button() {
  // Looked up on demand, so Enable and Disable also work before awake has run.
  if (!_button) _button = gameObject()->getComponent<zk::ui::Button>();
  return _button;
}

void PurchaseBtn::LevelNumber(int32_t level) {
  // The cache starts at -1, so a first level of 0 is still written. The value is remembered even
  // without a label.
  if (level == _levelNumber) return;
  _levelNumber = level;
  if (levelNumberText)
    levelNumberText->setText(
        UI::FormatArg0(UI::GameSettingString("levelTextPattern", "LVL {0}"), fmt::format("{}", level)));
}

void PurchaseBtn::Price(int64_t price) {
  if (price == _price) return;
  _price = price;
  if (priceText)
    priceText->setText(UI::FormatArg0(UI::GameSettingString("softCurrencyPattern", "{0}"), fmt::format("{}", price)));
}

void PurchaseBtn::Setup(int32_t levelNumber, int64_t price) {
  LevelNumber(levelNumber);
  Price(price);
}

void PurchaseBtn::Enable() {
  if (zk::ui::Button* b = button()) b->setInteractable(true);
}

void PurchaseBtn::Disable() {
  if (zk::ui::Button* b = button()) b->setInteractable(false);
}

bool PurchaseBtn::Enabled() const { return _button && _button->interactable(); }

void ToggleBtn::Handle(bool buyForCurrency) {
  if (ForCurrency) ForCurrency->gameObject()->setActive(buyForCurrency);
  if (ForAds) ForAds->gameObject()->setActive(!buyForCurrency);
}

void ToggleBtn::Handle(bool buyForCurrency, int32_t levelNumber, int64_t price) {
  Handle(buyForCurrency);
  // The hidden button keeps its old level and price until it is the one shown.
  if (PurchaseBtn* shown = buyForCurrency ? ForCurrency : ForAds) shown->Setup(levelNumber, price);
}

}  // namespace Abilities
