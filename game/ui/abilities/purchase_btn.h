#pragma once
// One buy button's display: the level the purchase gives and its price, written through the game settings'
// "levelTextPattern" and "softCurrencyPattern". Either label may be absent. A label is rewritten only when its
// value changes, so refreshing an unchanged tab allocates nothing.
#include <cstdint>

#include "engine/core/component.h"

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace Abilities {

class PurchaseBtn : public zk::Component {
 public:
  zk::ui::Button* _button = nullptr;  // on the same object unless set
  zk::ui::Label* levelNumberText = nullptr;
  zk::ui::Label* priceText = nullptr;

  int32_t LevelNumber() const { return _levelNumber; }
  void LevelNumber(int32_t level);
  int64_t Price() const { return _price; }
  void Price(int64_t price);

  void Setup(int32_t levelNumber, int64_t price);
  void Enable();
  void Disable();
  bool Enabled() const;

  void awake() override;

 private:
  zk::ui::Button* button();
  int32_t _levelNumber = -1;
  int64_t _price = -1;
};

// The pair of buy buttons under the information view: only one of them is shown.
class ToggleBtn : public zk::Component {
 public:
  PurchaseBtn* ForCurrency = nullptr;
  PurchaseBtn* ForAds = nullptr;

  void Handle(bool buyForCurrency);
  void Handle(bool buyForCurrency, int32_t levelNumber, int64_t price);
};

}  // namespace Abilities
