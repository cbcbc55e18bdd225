/*
 * Builds the reward popup's backdrop and panel from the menu's look and returns the parts a caller
 * has to fill or listen to. The panel's children are placed from its middle, running down from
 * title, coin and amount to the video button and the plain collect button. The video button also
 * carries the two components that keep it and its badge in step with video availability.
 */
#include "game/ui/rewards/reward_panel_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/video_availability_checker.h"
#include "game/ui/abilities/ability_tabs_layout.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/rewards/multiplier_controller.h"
#include "game/ui/ui_parts.h"

namespace UI {

namespace {

namespace sprites = zk::ui::sprites;
using zk::ui::RectTransform;

zk::ui::Label* text(zk::World& w, const char* name, zk::Transform* parent, const char* t, float size, zk::Vector2 box,
                    zk::Vector2 pos, zk::Color color) {
  zk::ui::Label* l = parts::label(w, name, parent, t, size, box);
  l->setColor(color);
  l->setAlignment(zk::ui::Alignment::MiddleCenter);
  parts::rectOf(l)->setAnchoredPosition(pos);
  return l;
}

// Returns the image it moved, so creation and placement fit in one expression.
zk::ui::Image* placed(zk::ui::Image* i, zk::Vector2 pos) {
  parts::rectOf(i)->setAnchoredPosition(pos);
  return i;
}

}  // namespace

void buildPopupShade(zk::World& w, RectTransform* parent, const MenuLook& look) {
  zk::ui::Image* shade = parts::image(w, "Shade", parent, sprites::kWhite, {0, 0, 0, look.shadeAlpha}, {1080, 1920});
  // Stretching makes the shade follow the parent's size whatever the size given at creation. As a
  // raycast target it keeps presses from reaching what lies beneath.
  parts::rectOf(shade)->stretchToParent();
  shade->setRaycastTarget(true);
}

RewardPanel buildRewardPanel(zk::World& w, zk::Transform* parent, const MenuLook& look, const char* title) {
  const zk::Vector2 size{880, 1000};
  RectTransform* panel = parts::node(w, "Panel", parent, size);
  // The shadow has the panel's own size and shows only because it sits 12 units lower.
  placed(parts::image(w, "Shadow", panel, sprites::kPanel, look.palette.shadow, size), {0, -12});
  parts::image(w, "Back", panel, sprites::kPanel, look.palette.panel, size);
  text(w, "Title", panel, title, look.type.heading, {760, 110}, {0, 390}, look.palette.text);
  placed(parts::image(w, "Coin", panel, sprites::kCircle, look.palette.coin, {150, 150}), {0, 220});
  placed(parts::image(w, "CoinFace", panel, sprites::kStar, {1, 0.93f, 0.6f, 1}, {76, 76}), {0, 220});
  // The amounts here and below are starting texts; their labels are returned so the caller can set
  // the real ones.
  zk::ui::Label* reward =
      text(w, "Reward", panel, "$0", look.type.title * 0.8f, {760, 150}, {0, 60}, look.palette.coin);

  zk::ui::Button* video =
      pill(w, "CollectWithVideoButton", panel, {620, 180}, {0, -140}, look.palette.accent, look, nullptr);
  RectTransform* videoRect = parts::rectOf(video);
  placed(parts::image(w, "VideoIcon", videoRect, sprites::kTriangle, look.palette.text, {64, 64}), {-220, 0});
  zk::ui::Label* multiplied =
      text(w, "Amount", videoRect, "$0", look.type.heading, {420, 130}, {40, 0}, look.palette.text);
  // The badge: a button of its own only so that it greys out with the video button.
  RectTransform* badgeRect = parts::node(w, "Multiplier", videoRect, {170, 100});
  // Anchored to the button's top right corner, then moved 10 left and 20 up, so the badge
  // straddles the corner and moves with the button.
  badgeRect->setAnchorPoint({1, 1});
  badgeRect->setAnchoredPosition({-10, 20});
  zk::ui::Image* badgeFace = parts::image(w, "Face", badgeRect, sprites::kPanel, look.palette.badge, {170, 100});
  auto* badge = badgeRect->gameObject()->addComponent<zk::ui::Button>();
  badge->setTargetGraphic(badgeFace);
  zk::ui::Label* multiplier = text(w, "Text", badgeRect, "x2", look.type.body, {160, 90}, {0, 0}, look.palette.text);
  // Greyed out while no video can be played; the badge follows.
  videoRect->gameObject()->addComponent<Ads::VideoAvailabilityChecker>()->_button = video;
  // The controller sits on the video button's object and does nothing until both of its buttons
  // are set.
  auto* controller = videoRect->gameObject()->addComponent<MultiplierController>();
  controller->_button = video;
  controller->_multiplier = badge;

  // The collect button is 140 high around -360, so it spans -290 to -430: 60 below the video
  // button, which ends at -230, and 70 above the panel's edge at -500.
  zk::ui::Button* collect =
      pill(w, "CollectButton", panel, {460, 140}, {0, -360}, look.palette.panelRaised, look, nullptr);
  text(w, "Text", parts::rectOf(collect), "COLLECT", look.type.body, {420, 110}, {0, 0}, look.palette.text);

  // Filled by position: the order must match the fields of RewardPanel, and swapping two labels
  // would still compile.
  return {panel, reward, video, multiplied, multiplier, collect};
}

}  // namespace UI
