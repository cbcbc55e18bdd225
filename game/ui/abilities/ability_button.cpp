/*
 * Selects an ability tab and keeps its labels current. A press, the boost's Show, the default
 * selection after the first frame and a cloud merge lead to UpdateInfo, which records the active
 * tab, gives it the selected look, fires the reset signal with itself as the exception and fills
 * the information view from the player's level and the settings. The active tab and the
 * multi-touch guard are static, so the tabs share them. Subscriptions made in awake carry later
 * level changes to the labels.
 */
#include "game/ui/abilities/ability_button.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/pickups/ability_price.h"
#include "game/profile/player_profile.h"
#include "game/settings/settings.h"
#include "game/ui/abilities/ability.h"
#include "game/ui/header/text_pattern.h"
#include "game/ui/screens/bottom_panel.h"

namespace Abilities {
namespace {

// The function-local static registers the reset once, however many tabs awake.
void registerReset() {
  static const bool registered = (zk::registerStaticReset([] { AbilityButton::ActiveNow = false; }), true);
  (void)registered;
}

}  // namespace

int64_t AbilityButton::GetAbilityPriceByAbilityData(const Abilities::AbilityData& abilityData) {
  return Abilities::GetAbilityPriceByAbilityData(abilityData);
}

// The text gives the total at the next level, not the step to it: level 2 at 2.5 percent is (2 +
// 1) x 2.5, so "+7.5%".
std::string AbilityButton::UpgradeInfoText(int32_t level, float percent, const std::string& description) {
  std::string text = UI::FormatArg0("+{0}%", UI::FloatText(float(level + 1) * percent));
  text += ' ';
  text += description;
  return text;
}

std::string AbilityButton::BoostInfoText(int32_t boostCount, const std::string& description) {
  return UI::FormatArg0("+{0} " + description, fmt::format("{}", boostCount));
}

void AbilityButton::awake() {
  registerReset();
  CustomButton::awake();
  if (BottomPanel) _ability = BottomPanel->Ability;
  if (!_buttonRT) _buttonRT = gameObject()->transformAs<zk::ui::RectTransform>();
  if (Button) Button->onClick.addListener([this] { UpdateInfo(false); }, this);
  // Levels merged in from the cloud copy arrive once: the default tab shows them.
  _abilitiesChanged = PlayerControl::PlayerProfile::AbilitiesChanged.SubscribeFirst([this](const zk::rx::Unit&) {
    // Forced, because this is not a press: the guard would drop it if a tab switch had already
    // happened in this frame.
    if (DefaultActive) UpdateInfo(true);
    RefreshTabLabels();
  });
  // A level can rise while another tab is selected (the free offer); the tab's own labels follow it.
  PlayerControl::PlayerProfile::AbilityDataChanged
      .Subscribe([this](const PlayerControl::UnlockedAbilityData& d) {
        if (d.Id == AbilityData.Id) RefreshTabLabels();
      })
      .addTo(this);
  RefreshTabLabels();
}

void AbilityButton::start() { startRoutine(SelectAfterFirstFrame()); }

void AbilityButton::onDestroy() {
  _abilitiesChanged.dispose();
  _scaleTween.kill();
  // ActiveTab is static and outlives this tab, so it must not be left pointing at it.
  if (UI::BottomPanel::ActiveTab == this) UI::BottomPanel::ActiveTab = nullptr;
}

zk::Routine AbilityButton::SelectAfterFirstFrame() {
  // Components that subscribe to the selection signals during the first frame still hear this
  // first selection.
  co_await zk::WaitFrame{};
  if (DefaultActive) UpdateInfo(false);
}

void AbilityButton::StartMultiTouchGuard() {
  ActiveNow = true;
  _guardFrame = world().time().frameCount;
  startRoutine(ClearGuardAtEndOfFrame());
}

zk::Routine AbilityButton::ClearGuardAtEndOfFrame() {
  co_await zk::WaitEndOfFrame{};
  ActiveNow = false;
}

void AbilityButton::UpdateInfo(bool forceAction) {
  if (!forceAction) {
    if (ActiveNow && _guardFrame == world().time().frameCount) return;
    StartMultiTouchGuard();
  }
  // ActiveTab is set before the signals fire, so a listener that reads it already sees the new
  // tab.
  UI::BottomPanel::ActiveTab = this;
  ChooseTab();
  UI::BottomPanel::ResetTabsExceptOne.Fire(this);
  InfoUpdated.Fire(this);
  RefreshTabLabels();
  if (!_ability) return;
  AbilitySettings* settings = RuntimeSettings::Settings::AbilitySettings;
  if (IsBoost()) {
    _ability->Setup(AbilityData.Name,
                    BoostInfoText(settings ? settings->GetInt("boostCount") : 1, AbilityData.Description));
    return;
  }
  const int32_t level = PlayerControl::PlayerProfile::GetUpgradeLevel(AbilityData.Id);
  // Without settings the gain reads as 0 percent, and the selection still goes through.
  const float percent = settings ? settings->GetFloat(AbilityData.UpgradePercentId) : 0.0f;
  _ability->Setup(AbilityData, UpgradeInfoText(level, percent, AbilityData.Description), level + 1,
                  GetAbilityPriceByAbilityData(AbilityData));
}

void AbilityButton::RefreshTabLabels() {
  if (IsBoost()) return;
  const int32_t level = PlayerControl::PlayerProfile::GetUpgradeLevel(AbilityData.Id);
  // The remembered level and price start at -1, so the first call writes even a level of 0.
  if (levelText && level != _shownLevel)
    levelText->setText(UI::FormatArg0(UI::GameSettingString("levelTextPattern", "LVL {0}"), fmt::format("{}", level)));
  _shownLevel = level;
  const int64_t price = GetAbilityPriceByAbilityData(AbilityData);
  if (priceText && price != _shownPrice)
    priceText->setText(UI::FormatArg0(UI::GameSettingString("softCurrencyPattern", "{0}"), fmt::format("{}", price)));
  _shownPrice = price;
}

void AbilityButton::ScaleTo(float scale) {
  if (!_buttonRT) return;
  // The previous tween goes first, or two would drive the same scale when tabs are switched within
  // scaleDuration.
  _scaleTween.kill();
  _scaleTween = zk::ui::scaleTo(*_buttonRT, scale, scaleDuration);
}

void AbilityButton::ChooseTab() {
  SetActiveSprite();
  ScaleTo(targetScale);
  if (_icon) _icon->setSprite(_spriteIconActive);
}

void AbilityButton::ResetTab() {
  SetDefaultSprite();
  ScaleTo(sourceScale);
  if (_icon) _icon->setSprite(_spriteIconInActive);
}

void AbilityButton::Show() {
  gameObject()->setActive(true);
  // The boost is selected through the guard, so if another tab was switched to in this frame it
  // appears without being selected.
  if (IsBoost()) UpdateInfo(false);
}

void AbilityButton::Hide() {
  if (IsBoost()) ResetTab();
  gameObject()->setActive(false);
}

}  // namespace Abilities
