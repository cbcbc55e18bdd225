#pragma once
// One ability tab of the bottom panel. Pressing it selects it and fills the information view: the boost
// shows "+n gears" and its video button; an upgradable ability shows what its next level gives ("+7.5%
// start speed"), that level and its price. The tab itself shows the ability's level and next price.
//
// Multi-touch guard: of several tab switches asked for in one frame only the first happens.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_registry.h"
#include "game/core/signal.h"
#include "game/settings/ability_data.h"
#include "game/ui/abilities/custom_button.h"

namespace zk::ui {
class Image;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {
class BottomPanel;
}

namespace Abilities {

class Ability;

class AbilityButton : public CustomButton {
 public:
  // A tab switch already happened in this frame.
  static inline bool ActiveNow = false;
  // Fired each time a tab becomes the selected one.
  static inline SignalsFramework::Signal<AbilityButton*> InfoUpdated;

  UI::BottomPanel* BottomPanel = nullptr;
  Abilities::AbilityData AbilityData;
  bool DefaultActive = false;
  zk::ui::RectTransform* _buttonRT = nullptr;
  zk::ui::Image* _icon = nullptr;
  zk::ui::SpriteId _spriteIconActive = zk::ui::sprites::kCircle;
  zk::ui::SpriteId _spriteIconInActive = zk::ui::sprites::kCircle;
  float sourceScale = 1;
  float targetScale = 1.1f;
  float scaleDuration = 0.1f;
  // The tab's own labels; either may be absent (the boost has neither level nor price).
  zk::ui::Label* levelText = nullptr;
  zk::ui::Label* priceText = nullptr;

  static int64_t GetAbilityPriceByAbilityData(const Abilities::AbilityData& abilityData);
  // "+{0}%" with (level + 1) x percent in the short float form, a space, then the description.
  static std::string UpgradeInfoText(int32_t level, float percent, const std::string& description);
  // "+{0} " + description, formatted as a whole with the boost's gear count.
  static std::string BoostInfoText(int32_t boostCount, const std::string& description);

  void UpdateInfo(bool forceAction);
  void Show();
  void Hide();
  void ChooseTab();
  void ResetTab();
  bool IsBoost() const { return AbilityData.AbilityType == AbilityType::Boost; }
  // The level and price on the tab, rewritten only when they change.
  void RefreshTabLabels();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void StartMultiTouchGuard();
  zk::Routine ClearGuardAtEndOfFrame();
  zk::Routine SelectAfterFirstFrame();
  void ScaleTo(float scale);

  // The frame the guard was set in: a guard whose tab went inactive before the frame ended (its routine
  // stopped with it) must not block every later switch.
  static inline uint64_t _guardFrame = 0;
  Ability* _ability = nullptr;
  zk::tween::Tween _scaleTween;
  zk::rx::Subscription _abilitiesChanged;
  int32_t _shownLevel = -1;
  int64_t _shownPrice = -1;
};

}  // namespace Abilities
