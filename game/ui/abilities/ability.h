#pragma once
// The information view above the ability tabs: the selected ability's name, what its next level gives, and
// the buy buttons. The video button replaces the price while the ability is offered for free and a video can
// be shown (never during the tutorial).
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/settings/ability_data.h"

namespace zk::ui {
class Label;
}

namespace Abilities {

class ToggleBtn;

class Ability : public zk::Component {
 public:
  Abilities::ToggleBtn* ToggleBtn = nullptr;
  zk::ui::Label* nameText = nullptr;
  zk::ui::Label* description = nullptr;

  const std::string& Name() const { return _name; }
  void Name(const std::string& name);
  const std::string& Desription() const { return _description; }
  void Desription(const std::string& text);

  void Setup(const AbilityData& abilityData, const std::string& description, int32_t levelNumber, int64_t price);
  // An ability without a price (the boost): the video button only.
  void Setup(const std::string& name, const std::string& description);

  // Whether the view shows the video button for this ability rather than the price.
  static bool OffersVideo(const AbilityData& abilityData);

 private:
  std::string _name;
  std::string _description;
};

}  // namespace Abilities
