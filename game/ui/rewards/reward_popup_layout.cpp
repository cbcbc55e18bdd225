/*
 * Both popups come from buildMenuPopup, which makes a stretched holder on the menu canvas with a
 * hidden Root inside it that carries the shade and the panel. Each public builder then adds its
 * component to the holder, hands it the root and the labels, and ties the two panel buttons to its
 * handlers. Because only Root is switched, the component stays active while its popup is hidden.
 */
#include "game/ui/rewards/reward_popup_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/rewards/offline_reward_popup.h"
#include "game/ui/rewards/reward_panel_layout.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/ui_parts.h"

namespace UI {

namespace {

using zk::ui::RectTransform;

// All null when the menu has no canvas, so callers test holder before they touch the panel's
// widgets.
struct MenuPopup {
  zk::GameObject* holder = nullptr;  // carries the popup's component
  zk::GameObject* root = nullptr;    // shown and hidden, built hidden
  RewardPanel panel;
};

MenuPopup buildMenuPopup(const MainMenuWidgets& menu, const MenuLook& look, const char* name, const char* title) {
  if (!menu.canvas) return {};
  zk::World& w = menu.canvas->world();
  zk::Transform* canvas = &menu.canvas->transform();
  RectTransform* holder = parts::node(w, name, canvas, {1080, 1920});
  // The holder then takes the index that Faders has, which moves Faders one up: at index 3, the
  // holder gets 3 and Faders 4. A popup built later lands between the earlier one and Faders.
  holder->stretchToParent();
  // Under the faders: the veil that follows a collection covers whatever the popup leaves.
  if (zk::Transform* faders = canvas->find("Faders")) holder->setSiblingIndex(faders->siblingIndex());
  RectTransform* popup = parts::node(w, "Root", holder, {1080, 1920});
  popup->stretchToParent();
  // Built before the panel, so that the panel lies above the shade and its buttons still get their
  // taps.
  buildPopupShade(w, popup, look);
  const RewardPanel panel = buildRewardPanel(w, popup, look, title);
  popup->gameObject()->setActive(false);
  return {holder->gameObject(), popup->gameObject(), panel};
}

}  // namespace

RewardPopup* buildRewardPopup(const MainMenuWidgets& menu, const MenuLook& look) {
  const MenuPopup p = buildMenuPopup(menu, look, "RewardPopup", "REWARD");
  if (!p.holder) return nullptr;
  // RewardPopup::awake uses none of the fields set below, so it does not matter whether it runs
  // before they are filled.
  auto* component = p.holder->addComponent<RewardPopup>();
  component->_root = p.root;
  component->_softCurrencyRewardText = p.panel.reward;
  component->_softCurrencyMultipliedText = p.panel.multiplied;
  component->_multiplierText = p.panel.multiplier;
  // Passing the component as owner ties the listener to it, so the captured pointer is not called
  // after the component is gone.
  p.panel.collect->onClick.addListener([component] { component->OnCollectBtn(); }, component);
  p.panel.video->onClick.addListener([component] { component->OnCollectBtnWithAds(); }, component);
  return component;
}

OfflineRewardPopup* buildOfflineRewardPopup(const MainMenuWidgets& menu, const MenuLook& look) {
  const MenuPopup p = buildMenuPopup(menu, look, "OfflineRewardPopup", "OFFLINE EARNINGS");
  if (!p.holder) return nullptr;
  auto* component = p.holder->addComponent<OfflineRewardPopup>();
  component->_root = p.root;
  component->_rewardValueText = p.panel.reward;
  component->_rewardMultipliedText = p.panel.multiplied;
  component->_adsMultiplierText = p.panel.multiplier;
  // This popup is also given the buttons themselves, unlike the end-of-run one, which gets only
  // their presses.
  component->_claimBtn = p.panel.collect;
  component->_claimWithAdsBtn = p.panel.video;
  p.panel.collect->onClick.addListener([component] { component->OnClaimButton(); }, component);
  p.panel.video->onClick.addListener([component] { component->OnClaimWithAdsButton(); }, component);
  return component;
}

}  // namespace UI
