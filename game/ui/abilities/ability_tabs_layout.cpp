/*
 * Builds the ability part of the bottom panel, its notification badges and the boost reward popup
 * in code, from parts, colours and sizes given by the menu look. buildAbilityTabs is the entry for
 * the panel: it creates the information view with its two buy buttons, then one tab per ability,
 * and stores them in the BottomPanel through which the tabs later find the view. The helpers
 * create nodes, add the behaviour components and link their pointers; selecting, buying and
 * showing happen in those components. Texts that depend on the player's progress start empty.
 */
#include "game/ui/abilities/ability_tabs_layout.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/video_availability_checker.h"
#include "game/settings/settings.h"
#include "game/ui/abilities/ability.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/abilities/boost_reward_pop_up.h"
#include "game/ui/abilities/purchase_btn.h"
#include "game/ui/abilities/upgrade_button.h"
#include "game/ui/header/notification_controller.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/motion/blinking.h"
#include "game/ui/motion/button_sound_click.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/optimize_panel.h"
#include "game/ui/screens/panel_bg.h"
#include "game/ui/ui_parts.h"

namespace UI {
namespace {

namespace sprites = zk::ui::sprites;
using Abilities::AbilityData;
using Abilities::AbilityType;
using zk::ui::RectTransform;

// Returns the image it was given, so creating and placing one fit in a single expression. A
// rotation of 0 leaves the image's rotation untouched rather than resetting it.
zk::ui::Image* at(zk::ui::Image* i, zk::Vector2 pos, float rotation = 0) {
  parts::rectOf(i)->setAnchoredPosition(pos);
  if (rotation != 0) parts::rectOf(i)->setLocalRotationZ(rotation);
  return i;
}

// The position is that of the whole text box, not of its first letter: with a left alignment the
// text starts half a box width to the left of pos.
zk::ui::Label* text(zk::World& w, const std::string& name, zk::Transform* parent, const std::string& t, float size,
                    zk::Vector2 box, zk::Vector2 pos, zk::Color color,
                    zk::ui::Alignment align = zk::ui::Alignment::MiddleCenter) {
  zk::ui::Label* l = parts::label(w, name, parent, t, size, box);
  l->setColor(color);
  l->setAlignment(align);
  parts::rectOf(l)->setAnchoredPosition(pos);
  return l;
}

// A gold coin the size of a line of text.
void coin(zk::World& w, zk::Transform* parent, zk::Vector2 pos, float d, const MenuLook& look) {
  zk::ui::Image* c = at(parts::image(w, "Coin", parent, sprites::kCircle, look.palette.coin, {d, d}), pos);
  parts::image(w, "Edge", parts::rectOf(c), sprites::kRingThin, {0.85f, 0.55f, 0.08f, 1}, {d, d});
  parts::image(w, "Face", parts::rectOf(c), sprites::kStar, {1, 0.93f, 0.6f, 1}, {d * 0.5f, d * 0.5f});
}

// Each ability's picture, drawn by shape; returns the image the tab switches.
zk::ui::Image* abilityIcon(zk::World& w, zk::Transform* parent, AbilityType type, zk::Vector2 pos,
                           const MenuLook& look) {
  // The holder carries the icon's place in the tab, so the offsets below are relative to the
  // icon's own centre.
  RectTransform* rt = parts::node(w, "Icon", parent, {96, 96});
  rt->setAnchoredPosition(pos);
  const zk::Color ink = look.palette.text;
  switch (type) {
    case AbilityType::Boost:  // a star with a spark
      parts::image(w, "Spark", rt, sprites::kStar, look.palette.coin, {40, 40})
          ->gameObject()
          ->transformAs<RectTransform>()
          ->setAnchoredPosition({34, 30});
      // Of the two stars only the large one is returned; the spark keeps its sprite whatever the
      // tab's state.
      return parts::image(w, "Shape", rt, sprites::kStar, look.palette.coin, {84, 84});
    case AbilityType::Speed:  // fast-forward
      at(parts::image(w, "Back", rt, sprites::kTriangle, ink, {56, 56}), {-18, 0});
      return at(parts::image(w, "Shape", rt, sprites::kTriangle, ink, {56, 56}), {18, 0});
    case AbilityType::Acceleration:  // a rising arrow on a bar
      at(parts::image(w, "Stem", rt, sprites::kPanelSmall, ink, {22, 44}), {0, -20});
      // The same triangle points right in the fast-forward icon; a quarter turn makes it point up.
      // The shift of 18 sets it above the stem, which is centred 20 below the middle.
      return at(parts::image(w, "Shape", rt, sprites::kTriangle, ink, {64, 64}), {0, 18}, 90);
    case AbilityType::OfflineEarning:  // a coin under a moon
      parts::image(w, "Moon", rt, sprites::kCircle, look.palette.textSoft, {44, 44})
          ->gameObject()
          ->transformAs<RectTransform>()
          ->setAnchoredPosition({-26, 26});
      return at(parts::image(w, "Shape", rt, sprites::kCircle, look.palette.coin, {62, 62}), {10, -10});
  }
  // Reached by a type without a picture. The caller must accept null; tab() then falls back to the
  // circle sprite, and the tab's own code skips a missing icon.
  return nullptr;
}

}  // namespace

// Makes a rounded button whose root node holds the Button and the click sound, with shadow and
// face as children. Callers add further components and texts to that root, reached through the
// returned button. The face is handed out only if asked for, so null is a valid last argument.
zk::ui::Button* pill(zk::World& w, const std::string& name, zk::Transform* parent, zk::Vector2 size, zk::Vector2 pos,
                     zk::Color color, const MenuLook& look, zk::ui::Image** face) {
  RectTransform* rt = parts::node(w, name, parent, size);
  rt->setAnchoredPosition(pos);
  at(parts::image(w, "Shadow", rt, sprites::kPanel, look.palette.shadow, size), {0, -8});
  zk::ui::Image* f = parts::image(w, "Face", rt, sprites::kPanel, color, size);
  // The face is what takes the presses, at the full size of the button; the shadow, 8 lower, is
  // not made a press target here.
  f->setRaycastTarget(true);
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  button->setTargetGraphic(f);
  rt->gameObject()->addComponent<ButtonSoundClick>();
  if (face) *face = f;
  return button;
}

namespace {

// The ability data is copied into the tab, so the caller's pointer need not stay valid after the
// call. The fields must be filled before the component awakes, because its awake reads the panel,
// the button and the ability's id.
Abilities::AbilityButton* tab(zk::World& w, RectTransform* tabs, const AbilityData& data, float x, BottomPanel* panel,
                              const MenuLook& look) {
  const zk::Vector2 size{224, 214};
  zk::ui::Image* face = nullptr;
  zk::ui::Button* button = pill(w, data.Id, tabs, size, {x, 0}, look.palette.panelRaised, look, &face);
  RectTransform* rt = parts::rectOf(button);
  auto* t = rt->gameObject()->addComponent<Abilities::AbilityButton>();
  t->Button = button;
  t->BottomPanel = panel;
  t->AbilityData = data;
  // One tab type is the default, so a single tab selects itself after the first frame.
  t->DefaultActive = data.AbilityType == AbilityType::Speed;
  t->DefaultColor = look.palette.panelRaised;
  t->ActiveColor = look.palette.accent;
  t->_buttonRT = rt;
  t->_icon = abilityIcon(w, rt, data.AbilityType, {0, 52}, look);
  // Both states get the icon's own sprite, so selecting a tab changes its colour and size but not
  // its picture. Left at their defaults, they would turn the icon into a circle at the first
  // switch.
  t->_spriteIconActive = t->_spriteIconInActive = t->_icon ? t->_icon->sprite() : sprites::kCircle;
  // The badge: another tab is selected and this one is affordable (or is the free offer); on the boost, the
  // boost waits unselected.
  auto* note = rt->gameObject()->addComponent<NotificationController>();
  note->_notificationType =
      data.AbilityType == AbilityType::Boost ? NotificationType::Boost : NotificationType::Ability;
  // The badge starts hidden; the controller receives the sign, the tab and the button it needs to
  // decide when to show it.
  note->_notificationSign = buildBadge(w, rt, look);
  note->_notificationSign->Hide();
  note->_abilityButton = t;
  note->_button = button;
  // The boost has no level and no price, so its levelText and priceText stay null and a play mark
  // takes their place. RefreshTabLabels leaves early for the boost.
  if (data.AbilityType == AbilityType::Boost) {
    text(w, "Name", rt, "BOOST", look.type.caption, {210, 44}, {0, -20}, look.palette.text);
    zk::ui::Image* play = at(parts::image(w, "Play", rt, sprites::kCircle, {1, 1, 1, 0.9f}, {48, 48}), {0, -70});
    parts::image(w, "Triangle", parts::rectOf(play), sprites::kTriangle, look.palette.accent, {24, 24});
  } else {
    // Created empty: RefreshTabLabels writes the level here and the price below.
    t->levelText = text(w, "Level", rt, "", look.type.caption, {210, 44}, {0, -20}, look.palette.text);
    RectTransform* price = parts::node(w, "Price", rt, {210, 48});
    price->setAnchoredPosition({0, -70});
    coin(w, price, {-70, 0}, 40, look);
    t->priceText = text(w, "Amount", price, "", look.type.caption, {150, 44}, {26, 0}, look.palette.text);
  }
  return t;
}

// Builds either buy button. Both share the frame, the level label and the upgrade logic;
// forCurrency picks the colour, a coin with a price or a play mark with "FREE", and is passed on
// to UpgradeButton. The video variant leaves priceText null.
Abilities::PurchaseBtn* buyButton(zk::World& w, const std::string& name, zk::Transform* parent, bool forCurrency,
                                  BottomPanel* panel, const MenuLook& look) {
  const zk::Vector2 size{360, 170};
  // Both variants get the same size and place, since the view shows one of them at a time and the
  // one replaces the other.
  zk::ui::Button* button = pill(w, name, parent, size, {310, -10},
                                forCurrency ? zk::Color{0.25f, 0.75f, 0.35f, 1} : look.palette.accent, look, nullptr);
  RectTransform* rt = parts::rectOf(button);
  auto* purchase = rt->gameObject()->addComponent<Abilities::PurchaseBtn>();
  purchase->_button = button;
  purchase->levelNumberText = text(w, "Level", rt, "", look.type.caption, {320, 44}, {0, 42}, look.palette.text);
  if (forCurrency) {
    coin(w, rt, {-110, -22}, 54, look);
    purchase->priceText = text(w, "Price", rt, "", look.type.body, {220, 64}, {40, -22}, look.palette.text,
                               zk::ui::Alignment::MiddleCenter);
  } else {
    zk::ui::Image* play = at(parts::image(w, "Play", rt, sprites::kCircle, look.palette.text, {62, 62}), {-110, -22});
    parts::image(w, "Triangle", parts::rectOf(play), sprites::kTriangle, look.palette.accent, {30, 30});
    text(w, "Free", rt, "FREE", look.type.body, {220, 64}, {40, -22}, look.palette.text,
         zk::ui::Alignment::MiddleCenter);
  }
  auto* upgrade = rt->gameObject()->addComponent<UpgradeButton>();
  upgrade->isCurrencyButton = forCurrency;
  upgrade->_button = button;
  upgrade->_purchaseBtn = purchase;
  upgrade->_bottomPanel = panel;
  // The price button does not depend on a video, so the availability checker goes on the video
  // button alone.
  if (!forCurrency) rt->gameObject()->addComponent<Ads::VideoAvailabilityChecker>()->_button = button;
  return purchase;
}

Abilities::Ability* infoView(zk::World& w, RectTransform* bottom, BottomPanel* panel, const MenuLook& look) {
  const zk::Vector2 size{1040, kAbilityInfoHeight - 20};
  RectTransform* rt = parts::node(w, "Info", bottom, size);
  // Anchored to the middle of the panel's top edge with the pivot at its own bottom, the view
  // stands on top of the panel and moves with it.
  rt->setAnchors({0.5f, 1}, {0.5f, 1});
  rt->setPivot({0.5f, 0});
  rt->setAnchoredPosition({0, 0});
  at(parts::image(w, "Shadow", rt, sprites::kPanel, look.palette.shadow, size), {0, -10});
  // The view takes the presses that miss its button, so reading it does not start a run.
  parts::image(w, "Back", rt, sprites::kPanel, look.palette.panel, size)->setRaycastTarget(true);
  auto* view = rt->gameObject()->addComponent<Abilities::Ability>();
  // The text boxes are 620 wide around -190, so they span -500 to 120. The buy buttons are 360
  // wide around 310 and begin at 130, which leaves a gap of 10; widening either needs a shift of
  // the other.
  view->nameText =
      text(w, "Name", rt, "", look.type.body, {620, 70}, {-190, 50}, look.palette.text, zk::ui::Alignment::MiddleLeft);
  view->description = text(w, "Description", rt, "", look.type.caption + 4, {620, 60}, {-190, -30}, look.palette.coin,
                           zk::ui::Alignment::MiddleLeft);
  auto* toggle = rt->gameObject()->addComponent<Abilities::ToggleBtn>();
  toggle->ForCurrency = buyButton(w, "BuySoft", rt, true, panel, look);
  toggle->ForAds = buyButton(w, "BuyVideo", rt, false, panel, look);
  // Puts the pair in its price state, so the two overlapping buttons have a definite state before
  // the first Setup.
  toggle->Handle(true);
  view->ToggleBtn = toggle;
  return view;
}

}  // namespace

NotificationSign* buildBadge(zk::World& w, zk::Transform* button, const MenuLook& look) {
  zk::ui::Image* dot = parts::image(w, "Badge", button, sprites::kCircle, look.palette.badge, {44, 44});
  RectTransform* at = parts::rectOf(dot);
  // Equal minimum and maximum anchors pin the badge to a point near the upper right corner at its
  // own fixed size. On a tab of 224 x 214 that point lies about 78 right of and 75 above the
  // centre.
  at->setAnchors({0.85f, 0.85f}, {0.85f, 0.85f});
  at->setAnchoredPosition({0, 0});
  parts::image(w, "Mark", parts::rectOf(dot), sprites::kWhite, look.palette.text, {6, 20});
  dot->gameObject()->addComponent<Blinking>()->targetScale = 1.15f;
  return dot->gameObject()->addComponent<NotificationSign>();
}

// Order matters here: the view is created and stored in the panel before the tabs, which take it
// from there when they awake, and before the list of objects to disable is collected. A null slide
// is allowed and just leaves out the animation values.
void buildAbilityTabs(zk::World& w, RectTransform* bottom, BottomPanel* panel, PanelBG* slide, const MenuLook& look) {
  Abilities::AbilitySettings* settings = RuntimeSettings::Settings::AbilitySettings;
  Abilities::AbilitySettings fallback;
  if (!settings) {
    zk::log::get("menu")->warn("no ability settings: the tabs show the boost only");
    // The fallback lives on this stack frame. That is enough, because the pointers collected below
    // are used within this function and each tab copies its data.
    settings = &fallback;
  }
  Abilities::AbilityButton::LinkBadges();
  panel->Ability = infoView(w, bottom, panel, look);
  auto* optimize = bottom->gameObject()->addComponent<OptimizePanel>();
  // The list is a snapshot of the direct children: it holds the view just built, but nothing added
  // to the panel afterwards. Tabs placed in the "Tabs" row are covered through that row.
  for (zk::Transform* child : bottom->children()) optimize->_objectListToDisable.push_back(child->gameObject());
  if (slide) optimize->_animationDuration = slide->moveDurationOut;
  panel->_optimizePanel = optimize;
  // Slid out, the panel hides the information view above it too.
  if (slide) slide->sourcePosY = -(look.bottomPanelHeight + kAbilityInfoHeight + 60);

  // A panel without a "Tabs" child gets the tabs placed directly on it.
  auto* tabs = bottom->find("Tabs");
  RectTransform* row = tabs ? tabs->gameObject()->transformAs<RectTransform>() : bottom;
  // The boost comes first, then speed, acceleration and offline earning, whatever their order in
  // the settings. The first entry of a type wins, and a type with no entry is left out without a
  // gap, since the positions are worked out from the final count.
  std::vector<const AbilityData*> order{&settings->_boostAbility};
  for (AbilityType type : {AbilityType::Speed, AbilityType::Acceleration, AbilityType::OfflineEarning})
    for (const AbilityData& d : settings->_abilityList)
      if (d.AbilityType == type) {
        order.push_back(&d);
        break;
      }
  const float step = 242;
  // Centres the row. Four tabs start at -242 x 3 / 2 = -363 and follow at -121, 121 and 363; a
  // lone boost sits at 0. The boost is always in the list, so size() - 1 cannot wrap around. With
  // tabs 224 wide, the step leaves 18 between neighbours.
  float x = -step * float(order.size() - 1) / 2;
  for (const AbilityData* d : order) {
    panel->_abilityButtonList.push_back(tab(w, row, *d, x, panel, look));
    x += step;
  }
}

// The component sits on the outer holder and gets the inner node as its root, so switching that
// root off hides the popup without deactivating the component itself.
BoostRewardPopUp* buildBoostRewardPopUp(zk::World& w, RectTransform* root, const MenuLook& look) {
  RectTransform* holder = parts::node(w, "BoostRewardPopUp", root, {1080, 1920});
  holder->stretchToParent();
  RectTransform* popup = parts::node(w, "Root", holder, {1080, 1920});
  popup->stretchToParent();
  zk::ui::Image* shade = parts::image(w, "Shade", popup, sprites::kWhite, {0, 0, 0, look.shadeAlpha}, {1080, 1920});
  parts::rectOf(shade)->stretchToParent();
  shade->setRaycastTarget(true);  // nothing under the popup can be pressed while it is open
  const zk::Vector2 size{840, 640};
  RectTransform* panel = parts::node(w, "Panel", popup, size);
  at(parts::image(w, "Shadow", panel, sprites::kPanel, look.palette.shadow, size), {0, -12});
  parts::image(w, "Back", panel, sprites::kPanel, look.palette.panel, size);
  text(w, "Title", panel, "BOOST!", look.type.heading, {700, 100}, {0, 220}, look.palette.text);
  parts::image(w, "Star", panel, sprites::kStar, look.palette.coin, {170, 170})
      ->gameObject()
      ->transformAs<RectTransform>()
      ->setAnchoredPosition({0, 70});
  // Created empty and handed to the component below as its count text.
  zk::ui::Label* count = text(w, "Count", panel, "", look.type.heading, {760, 100}, {0, -70}, look.palette.coin);
  zk::ui::Button* collect = pill(w, "Collect", panel, {460, 150}, {0, -210}, look.palette.accent, look, nullptr);
  text(w, "Text", parts::rectOf(collect), "COLLECT", look.type.body, {420, 110}, {0, 0}, look.palette.text);
  auto* component = holder->gameObject()->addComponent<BoostRewardPopUp>();
  component->_root = popup->gameObject();
  component->_countText = count;
  // The lambda keeps a plain pointer to the component. The button is a descendant of the holder
  // that carries the component, so destroying the holder takes both away together.
  collect->onClick.addListener([component] { component->CollectBtn(); }, component);
  return component;
}

}  // namespace UI
