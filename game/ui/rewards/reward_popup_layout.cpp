#include "game/ui/rewards/reward_popup_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/abilities/ability_tabs_layout.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/rewards/reward_panel_layout.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/ui_parts.h"

namespace UI {

using zk::ui::RectTransform;

RewardPopup* buildRewardPopup(const MainMenuWidgets& menu, const MenuLook& look) {
  if (!menu.canvas) return nullptr;
  zk::World& w = menu.canvas->world();
  zk::Transform* canvas = &menu.canvas->transform();
  RectTransform* holder = parts::node(w, "RewardPopup", canvas, {1080, 1920});
  holder->stretchToParent();
  // Under the faders: the veil that follows a collection covers whatever the popup leaves.
  if (zk::Transform* faders = canvas->find("Faders")) holder->setSiblingIndex(faders->siblingIndex());
  RectTransform* popup = parts::node(w, "Root", holder, {1080, 1920});
  popup->stretchToParent();
  buildPopupShade(w, popup, look);
  const RewardPanel panel = buildRewardPanel(w, popup, look, "REWARD");

  auto* component = holder->gameObject()->addComponent<RewardPopup>();
  component->_root = popup->gameObject();
  component->_softCurrencyRewardText = panel.reward;
  component->_softCurrencyMultipliedText = panel.multiplied;
  component->_multiplierText = panel.multiplier;
  panel.collect->onClick.addListener([component] { component->OnCollectBtn(); }, component);
  panel.video->onClick.addListener([component] { component->OnCollectBtnWithAds(); }, component);
  popup->gameObject()->setActive(false);
  return component;
}

}  // namespace UI
