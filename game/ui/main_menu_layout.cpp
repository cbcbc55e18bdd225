/*
 * Builds the main menu in code as a tree of UI objects and wires their components together through
 * public fields. createMainMenu drives it: the branding screen, the header, the panel screens that
 * take over the header's buttons, then the badges, the boost pop-up, the faders and the
 * GUIManager. Later siblings are drawn over earlier ones, so the order of creation is also the
 * stacking order. Colours and many sizes come from MenuLook, and the caller keeps the world's
 * batch open so that fields are set before components wake.
 */
#include "game/ui/main_menu_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/abilities/ability_tabs_layout.h"
#include "game/ui/cross_promo_banner_layout.h"
#include "game/ui/header/currency.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/header/header_screen.h"
#include "game/ui/header/notification_controller.h"
#include "game/ui/header/pointer.h"
#include "game/ui/motion/blinking.h"
#include "game/ui/motion/bounce_effect.h"
#include "game/ui/motion/button_sound_click.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/buttons_parent.h"
#include "game/ui/screens/fader.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/optimize_panel.h"
#include "game/ui/screens/panel_bg.h"
#include "game/ui/screens/panel_screens.h"
#include "game/ui/screens/shadow_bg.h"
#include "game/ui/settings/settings_screen.h"
#include "game/ui/settings/settings_screen_layout.h"
#include "game/ui/ui_parts.h"

namespace UI {
namespace {

namespace sprites = zk::ui::sprites;
using zk::ui::RectTransform;

// Pins a rect to one point of its parent, so its size does not follow the parent; pos runs from
// that point to the rect's pivot. With anchor and pivot {1, 1} and pos {-44, -20}, the rect's top
// right corner lies 44 left of and 20 below the parent's.
void place(RectTransform* rt, zk::Vector2 anchor, zk::Vector2 pos, zk::Vector2 pivot = {0.5f, 0.5f}) {
  rt->setAnchors(anchor, anchor);
  rt->setPivot(pivot);
  rt->setAnchoredPosition(pos);
}

// A rounded panel with a soft drop shadow under it; returns the panel.
zk::ui::Image* raisedPanel(zk::World& w, const std::string& name, zk::Transform* parent, zk::Vector2 size,
                           zk::Color color, const MenuLook& look, zk::ui::SpriteId sprite = sprites::kPanel) {
  // The shadow is made before the panel so that it is drawn beneath it. The caller gets the inner
  // panel, not this root, so moving the whole piece means going through the panel's parent, as
  // buildHeader does for its band.
  RectTransform* root = parts::node(w, name, parent, size);
  zk::ui::Image* shadow = parts::image(w, "Shadow", root, sprite, look.palette.shadow, size);
  parts::rectOf(shadow)->setAnchoredPosition({0, -10});
  return parts::image(w, "Panel", root, sprite, color, size);
}

zk::ui::Label* text(zk::World& w, const std::string& name, zk::Transform* parent, const std::string& t, float size,
                    zk::Vector2 box, zk::Color color, zk::ui::Alignment align = zk::ui::Alignment::MiddleCenter) {
  zk::ui::Label* l = parts::label(w, name, parent, t, size, box);
  l->setColor(color);
  l->setAlignment(align);
  return l;
}

// A round header button with an icon; pressable under `name`.
zk::ui::Button* roundButton(zk::World& w, const std::string& name, zk::Transform* parent, zk::ui::SpriteId icon,
                            zk::Color iconColor, const MenuLook& look) {
  // The parts are sized as shares of this diameter: a plain icon is 0.5 * 112 = 56 across, and the
  // shoulders are about 58 by 29.
  const float d = 112;
  RectTransform* rt = parts::node(w, name, parent, {d, d});
  parts::image(w, "Shadow", rt, sprites::kCircle, look.palette.shadow, {d, d})
      ->gameObject()
      ->transformAs<RectTransform>()
      ->setAnchoredPosition({0, -8});
  zk::ui::Image* face = rt->gameObject()->addComponent<zk::ui::Image>();
  face->setSprite(sprites::kCircle);
  face->setColor(look.palette.panelRaised);
  zk::ui::Image* rim = parts::image(w, "Rim", rt, sprites::kRingThin, {1, 1, 1, 0.35f}, {d, d});
  (void)rim;
  // The circle sprite selects the composed figure, so a plain circle cannot be had as an icon. The
  // head keeps the name "Icon" because buildPanelScreen looks for a child of that name.
  if (icon == sprites::kCircle) {
    // A head over shoulders.
    parts::image(w, "Icon", rt, sprites::kCircle, iconColor, {d * 0.3f, d * 0.3f})
        ->gameObject()
        ->transformAs<RectTransform>()
        ->setAnchoredPosition({0, d * 0.12f});
    parts::image(w, "Shoulders", rt, sprites::kPanel, iconColor, {d * 0.52f, d * 0.26f})
        ->gameObject()
        ->transformAs<RectTransform>()
        ->setAnchoredPosition({0, -d * 0.18f});
  } else {
    parts::image(w, "Icon", rt, icon, iconColor, {d * 0.5f, d * 0.5f});
  }
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  rt->gameObject()->addComponent<ButtonSoundClick>();
  return button;
}

// A currency pill: icon, amount. Returns the counter; `icon` receives the icon object.
Currency* counter(zk::World& w, const std::string& name, zk::Transform* parent, bool soft, const MenuLook& look,
                  zk::GameObject** icon) {
  RectTransform* rt = parts::node(w, name, parent, {260, 96});
  zk::ui::Image* pill = parts::image(w, "Pill", rt, sprites::kPanel, look.palette.barTrack, {240, 76});
  parts::rectOf(pill)->setAnchoredPosition({10, 0});
  (void)pill;
  zk::ui::Image* ico;
  if (soft) {
    ico = parts::image(w, "Icon", rt, sprites::kCircle, look.palette.coin, {96, 96});
    parts::image(w, "Edge", parts::rectOf(ico), sprites::kRingThin, {0.85f, 0.55f, 0.08f, 1}, {96, 96});
    parts::image(w, "Face", parts::rectOf(ico), sprites::kStar, {1, 0.93f, 0.6f, 1}, {46, 46});
  } else {
    ico = parts::image(w, "Icon", rt, sprites::kPanelSmall, look.palette.gem, {70, 70});
    parts::rectOf(ico)->setLocalRotationZ(45);
    // A child of the turned icon, so it turns by the same 45 degrees and its offset is measured
    // along the turned axes.
    parts::image(w, "Shine", parts::rectOf(ico), sprites::kPanelSmall, {1, 1, 1, 0.45f}, {30, 30})
        ->gameObject()
        ->transformAs<RectTransform>()
        ->setAnchoredPosition({-10, 10});
  }
  place(parts::rectOf(ico), {0, 0.5f}, {40, 0});
  *icon = ico->gameObject();
  zk::ui::Label* amount =
      text(w, "Amount", rt, "0", look.type.body, {200, 84}, look.palette.text, zk::ui::Alignment::MiddleLeft);
  // The pivot on the left edge makes the amount start at 96 whatever its length. The coin, 96 wide
  // and centred at 40, ends at 88, which leaves a gap of 8.
  place(parts::rectOf(amount), {0, 0.5f}, {96, 0}, {0, 0.5f});
  Currency* c = rt->gameObject()->addComponent<Currency>();
  // Currency::awake chooses its signal by this flag, so it has to be set before the component
  // wakes.
  c->softCurrency = soft;
  c->textObject = amount;
  return c;
}

// The marker is anchored to the middle of the bar's left edge, so Pointer::Follow can write share
// times width straight into its x: half of an 800 wide bar is x = 400. The above flag only mirrors
// the tip, 30 from the centre line, and the label, 60 from it.
Pointer* pointer(zk::World& w, const std::string& name, RectTransform* bar, zk::Color color, float labelSize,
                 bool above) {
  RectTransform* rt = parts::node(w, name, bar, {120, 120});
  place(rt, {0, 0.5f}, {0, 0});
  zk::ui::Image* tip = parts::image(w, "Tip", rt, sprites::kTriangle, color, {30, 30});
  parts::rectOf(tip)->setLocalRotationZ(above ? -90 : 90);
  parts::rectOf(tip)->setAnchoredPosition({0, above ? 30.0f : -30.0f});
  zk::ui::Label* l = text(w, "Label", rt, "", labelSize, {220, 44}, color);
  parts::rectOf(l)->setAnchoredPosition({0, above ? 60.0f : -60.0f});
  Pointer* p = rt->gameObject()->addComponent<Pointer>();
  p->textObject = l;
  return p;
}

// Returns the header screen and fills in the counters, the coin icon and the progress bar of out;
// createMainMenu sets the remaining fields.
HeaderScreen* buildHeader(zk::World& w, RectTransform* root, const MenuLook& look, MainMenuWidgets& out) {
  RectTransform* rt = parts::node(w, "HeaderScreen", root, {1080, look.headerHeight});
  // Anchored to both top corners, so the 0 in the size delta below means the parent's full width,
  // while the second number is the plain height.
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta({0, look.headerHeight});
  rt->setAnchoredPosition({0, 0});
  auto* panelBG = rt->gameObject()->addComponent<PanelBG>();
  panelBG->targetPosY = 0;
  // The pivot is on the top edge, so at this position the header's lower edge lies 60 units above
  // the screen, whatever its height.
  panelBG->sourcePosY = look.headerHeight + 60;

  zk::ui::Image* band = raisedPanel(w, "Band", rt, {1040, look.headerHeight - 30}, look.palette.panel, look);
  place(parts::rectOf(band)->parent()->gameObject()->transformAs<RectTransform>(), {0.5f, 1}, {0, -20}, {0.5f, 1});

  auto* header = rt->gameObject()->addComponent<HeaderScreen>();
  header->_panelBG = panelBG;
  // The coin icon is handed out because addHudAndEffects uses it as an effect anchor; the gem icon
  // is not passed on.
  Currency* coins = counter(w, "Coins", rt, true, look, &out.softCounterIcon);
  place(parts::rectOf(coins), {0, 1}, {50, -28}, {0, 1});
  zk::GameObject* gemIcon = nullptr;
  Currency* gems = counter(w, "Gems", rt, false, look, &gemIcon);
  place(parts::rectOf(gems), {0, 1}, {330, -28}, {0, 1});
  header->Buck = coins;
  header->Diamond = gems;

  // The panel screens' buttons, right-aligned on the first row.
  RectTransform* buttons = parts::node(w, "Buttons", rt, {400, 112});
  place(buttons, {1, 1}, {-44, -20}, {1, 1});
  // Skins and character hide with the header's buttons; settings belongs to the main menu's own group, so it
  // stays to close the settings it opened and hides only with the menu.
  const char* names[] = {"CharacterButton", "SkinsButton"};
  zk::ui::SpriteId icons[] = {sprites::kCircle, sprites::kStar};
  zk::Color tints[] = {look.palette.textSoft, look.palette.coin};
  for (int i = 0; i < 2; i++) {
    zk::ui::Button* b = roundButton(w, names[i], buttons, icons[i], tints[i], look);
    // Centres are 144 apart, a button of 112 and a gap of 32: 56 and 200 here, then 344 for the
    // settings group, whose right edge meets the row's end at 400.
    place(parts::rectOf(b), {0, 0.5f}, {56 + 144.0f * float(i), 0});
    header->buttonsToHide.push_back(b->gameObject());
  }
  RectTransform* menuButtons = parts::node(w, "MenuButtons", buttons, {112, 112});
  place(menuButtons, {0, 0.5f}, {56 + 288, 0});
  roundButton(w, "SettingsButton", menuButtons, sprites::kRing, look.palette.text, look);
  menuButtons->gameObject()->addComponent<ButtonsParent>();  // takes its children when it wakes

  // The level bar on the second row: the ride's pointer above, the best distance below.
  RectTransform* barRoot = parts::node(w, "LevelBar", rt, {800, 30});
  place(barRoot, {0.5f, 1}, {-10, -190});
  // Longer than the fill by 8 at each end and higher by 7 above and below, so it shows as a border
  // around a full bar.
  parts::image(w, "Track", barRoot, sprites::kPanelSmall, look.palette.barTrack, {816, 40});
  zk::ui::Image* fill = parts::image(w, "Fill", barRoot, sprites::kPanelSmall, look.palette.accent, {800, 26});
  // A filled image is cut to a fraction of its length. It is cut from the left because the
  // pointers are measured from that edge too.
  fill->setType(zk::ui::ImageType::Filled);
  fill->setFillMethod(zk::ui::FillMethod::Horizontal);
  fill->setFillOrigin(zk::ui::OriginHorizontal::Left);
  // ProgressBar::start sets the maximum and the best marker but not the fill, so the empty state
  // has to be given here.
  fill->setFillAmount(0);
  auto* bar = barRoot->gameObject()->addComponent<ProgressBar>();
  bar->image = fill;
  bar->rectTransform = barRoot;
  // The ride's pointer under the bar, the best distance over it (clear of the counters' row).
  bar->currentPointer = pointer(w, "CurrentPointer", barRoot, look.palette.text, look.type.caption, false);
  bar->bestPointer = pointer(w, "BestPointer", barRoot, look.palette.coin, look.type.caption, true);
  // Stays off until the ShowBest signal. Pointer::Follow finds the rect by itself if need be, so
  // the marker can be placed and labelled while it is inactive.
  bar->bestPointer->gameObject()->setActive(false);
  zk::ui::Label* minText =
      text(w, "Min", barRoot, "0", look.type.caption, {80, 40}, look.palette.textSoft, zk::ui::Alignment::MiddleRight);
  place(parts::rectOf(minText), {0, 0.5f}, {-24, 0}, {1, 0.5f});
  zk::ui::Label* maxText =
      text(w, "Max", barRoot, "", look.type.caption, {120, 40}, look.palette.textSoft, zk::ui::Alignment::MiddleLeft);
  place(parts::rectOf(maxText), {1, 0.5f}, {24, 0}, {0, 0.5f});
  bar->minValueText = minText;
  bar->maxValueText = maxText;
  // The distance to reach stands at the bar's end; the bare number stays for whoever reads it.
  maxText->gameObject()->setActive(false);
  zk::ui::Label* unlock =
      text(w, "Unlock", barRoot, "", look.type.caption, {160, 44}, look.palette.coin, zk::ui::Alignment::MiddleLeft);
  // Takes the place of the inactive maximum label. It shows the same number, which reaches
  // HeaderScreen::SetUnlockScore through MaxValueChanged and is written with the pattern from the
  // game settings.
  place(parts::rectOf(unlock), {1, 0.5f}, {24, 0}, {0, 0.5f});
  header->unlockScoreText = unlock;
  header->_progressBar = bar;
  out.progressBar = bar;
  out.softCounter = coins;
  out.hardCounter = gems;
  return header;
}

BrandingScreen* buildBranding(zk::World& w, RectTransform* root, const MenuLook& look) {
  RectTransform* rt = parts::node(w, "BrandingScreen", root, {1080, 1920});
  rt->stretchToParent();
  auto* screen = rt->gameObject()->addComponent<BrandingScreen>();

  // The tap zone: the whole screen, transparent, with the title and the hint drawn on it.
  zk::ui::Image* zone = parts::image(w, "TapZone", rt, sprites::kWhite, {0, 0, 0, 0}, {1080, 1920});
  parts::rectOf(zone)->stretchToParent();
  // The image has no visible colour, so this flag is what makes the empty parts of the screen
  // react to a tap.
  zone->setRaycastTarget(true);
  zone->gameObject()->addComponent<zk::ui::Button>();
  screen->_tapZone = zone->gameObject();
  zk::ui::Label* title =
      text(w, "Title", parts::rectOf(zone), look.title, look.type.title, {960, 200}, look.palette.text);
  place(parts::rectOf(title), {0.5f, 0.79f}, {0, 0});
  zk::ui::Label* titleShadow =
      text(w, "TitleShadow", parts::rectOf(zone), look.title, look.type.title, {960, 200}, look.palette.shadow);
  place(parts::rectOf(titleShadow), {0.5f, 0.79f}, {6, -10});
  // Made after the title, so it is moved to the front of the child list to be drawn behind it.
  parts::rectOf(titleShadow)->setAsFirstSibling();
  RectTransform* hint = parts::node(w, "TapHint", parts::rectOf(zone), {620, 140});
  place(hint, {0.5f, 0.4f}, {0, 0});  // clear of the bottom panel's information view
  raisedPanel(w, "Pill", hint, {620, 140}, look.palette.accent, look);
  text(w, "Text", hint, look.tapHint, look.type.heading, {600, 130}, look.palette.text);
  auto* pulse = hint->gameObject()->addComponent<Blinking>();
  pulse->targetScale = 1.06f;
  pulse->duration = 1.2f;

  // The bottom panel: the ability tabs with the information view above them.
  RectTransform* bottom = parts::node(w, "BottomPanel", rt, {1080, look.bottomPanelHeight});
  bottom->setAnchors({0, 0}, {1, 0});
  bottom->setPivot({0.5f, 0});
  bottom->setSizeDelta({0, look.bottomPanelHeight});
  bottom->setAnchoredPosition({0, 0});
  auto* bottomBG = bottom->gameObject()->addComponent<PanelBG>();
  bottomBG->targetPosY = 0;
  // Mirrors the header: the pivot is on the bottom edge, so at this position the panel's upper
  // edge lies 40 units below the screen.
  bottomBG->sourcePosY = -(look.bottomPanelHeight + 40);
  // The bar takes the presses that miss its tabs, so a tap between them does not start a run.
  raisedPanel(w, "Back", bottom, {1040, look.bottomPanelHeight - 20}, look.palette.panel, look)->setRaycastTarget(true);
  RectTransform* tabs = parts::node(w, "Tabs", bottom, {980, look.bottomPanelHeight - 80});
  parts::image(w, "Bar", tabs, sprites::kPanel, look.palette.barTrack, {980, look.bottomPanelHeight - 80});
  auto* bottomPanel = bottom->gameObject()->addComponent<BottomPanel>();
  bottomPanel->_panelBG = bottomBG;
  buildAbilityTabs(w, bottom, bottomPanel, bottomBG, look);
  screen->_bottomPanel = bottomPanel;

  // The daily bonus: opens the daily drop game (shown when the game settings switch it on).
  RectTransform* daily = parts::node(w, "DailyBonus", rt, {180, 180});
  // Under the header at the left, clear of the title and of the start deck.
  place(daily, {0, 1}, {120, -(look.headerHeight + 150)});
  parts::image(w, "Back", daily, sprites::kPanel, look.palette.panelRaised, {180, 180});
  parts::image(w, "Coin", daily, sprites::kCircle, look.palette.coin, {110, 110});
  parts::image(w, "Star", daily, sprites::kStar, {1, 0.93f, 0.6f, 1}, {64, 64});
  auto* dailyButton = daily->gameObject()->addComponent<zk::ui::Button>();
  zk::ui::Image* hit = daily->gameObject()->addComponent<zk::ui::Image>();
  hit->setColor({0, 0, 0, 0});
  auto* element = daily->gameObject()->addComponent<zk::ui::AnimatedElement>();
  // DailyBonus::start shows the element only when the mini-game is enabled, so starting hidden
  // keeps a disabled button from appearing first.
  element->startHidden = true;
  element->showMotion.scale = element->hideMotion.scale = true;
  // The countdown under the button while the game is not ready, and the badge once it is.
  RectTransform* count = parts::node(w, "CountPanel", daily, {220, 64});
  count->setAnchoredPosition({0, -128});
  parts::image(w, "Back", count, sprites::kPanelSmall, look.palette.barTrack, {220, 64});
  zk::ui::Label* countText = parts::label(w, "Time", count, "00:00:00", look.type.caption, {210, 60});
  countText->setAlignment(zk::ui::Alignment::MiddleCenter);
  countText->setColor(look.palette.text);
  // Only the type and the sign are set, because the mini-game case follows the availability flag
  // and reads neither the button nor the ability fields.
  auto* badge = daily->gameObject()->addComponent<NotificationController>();
  badge->_notificationType = NotificationType::MiniGame;
  badge->_notificationSign = buildBadge(w, daily, look);
  auto* bonus = daily->gameObject()->addComponent<DailyBonus>();
  bonus->_timeText = countText;
  bonus->_countPanel = count->gameObject();
  bonus->_button = dailyButton;
  bonus->_uiElement = element;
  bonus->_rt = daily;
  // Equal to the height the node was made with, so the countdown state keeps the square and only
  // the ready state shortens it.
  bonus->_defaultYPos = 180;
  bonus->_offsetYPos = 140;
  screen->_dailyBonus = bonus;
  buildCrossPromoBanner(w, rt, look);
  return screen;
}

// Builds one closed panel screen: a shade over the background, a sliding panel with a title strip
// and a close button, and the Screen component on the root. Screen must offer Toggle and the
// fields assigned below. headerButton must not be null, since its icon is looked up without a
// check.
template <class Screen>
Screen* buildPanelScreen(zk::World& w, RectTransform* root, const std::string& name, const std::string& title,
                         zk::Vector2 panelSize, zk::ui::Button* headerButton, const MenuLook& look) {
  RectTransform* rt = parts::node(w, name, root, {1080, 1920});
  rt->stretchToParent();
  zk::ui::Image* shade = parts::image(w, "Shade", rt, sprites::kWhite, {0, 0, 0, 0}, {1080, 1920});
  parts::rectOf(shade)->stretchToParent();
  // The choice hangs on the object's name, so renaming the settings screen would also change how
  // it is laid out.
  bool keepsHeader = name == "SettingsScreen";
  if (keepsHeader) {
    // The header stays in view and in reach (its settings button closes the panel): the shade stops under it.
    parts::rectOf(shade)->setPivot({0.5f, 0});
    // The shade is stretched to its parent, so a negative delta makes it shorter, and the pivot at
    // the bottom takes the cut from the top. With a parent 1920 high and a header of 300, it
    // covers the lower 1620.
    parts::rectOf(shade)->setSizeDelta({0, -look.headerHeight});
    parts::rectOf(shade)->setAnchoredPosition({0, 0});
  }
  auto* shadow = shade->gameObject()->addComponent<ShadowBG>();
  shadow->fadeInValue = look.shadeAlpha;
  RectTransform* slide = parts::node(w, "Panel", rt, panelSize);
  // Starts where PanelBG has its source position, out of view. On a parent 1920 high, a panel of
  // 1500 then has its upper edge 210 units below the screen.
  place(slide, {0.5f, 0.5f}, {0, -1920});
  auto* panelBG = slide->gameObject()->addComponent<PanelBG>();
  panelBG->sourcePosY = -1920;
  // Half the header's height down is the middle of the space left under it: a header of 300 moves
  // the panel's centre down by 150.
  panelBG->targetPosY = keepsHeader ? -look.headerHeight / 2 : 0;
  RectTransform* content = parts::node(w, "Content", slide, panelSize);
  raisedPanel(w, "Back", content, panelSize, look.palette.panel, look);
  zk::ui::Image* strip =
      parts::image(w, "TitleStrip", content, sprites::kPanel, look.palette.panelRaised, {panelSize.x - 60, 130});
  place(parts::rectOf(strip), {0.5f, 1}, {0, -30}, {0.5f, 1});
  zk::ui::Label* heading =
      text(w, "Title", parts::rectOf(strip), title, look.type.heading, {panelSize.x - 260, 120}, look.palette.text);
  (void)heading;
  zk::ui::Button* close = roundButton(w, "CloseButton", parts::rectOf(strip), sprites::kCross, look.palette.text, look);
  place(parts::rectOf(close), {1, 0.5f}, {-80, 0});
  auto* screen = rt->gameObject()->addComponent<Screen>();
  close->onClick.addListener([screen] { screen->Toggle(); }, screen);
  screen->_shadowBG = shadow;
  screen->_panelBG = panelBG;
  screen->btnShowHide = headerButton;
  if (zk::Transform* icon = headerButton->transform().find("Icon")) {
    screen->btnImage = icon->gameObject()->getComponent<zk::ui::Image>();
    // The closed look is read from the button instead of being passed in, so it matches what
    // roundButton gave it. The icon object must carry an Image, as roundButton's icons do.
    screen->InActiveButtonSprite = screen->btnImage->sprite();
    screen->ActiveButtonSprite = sprites::kCross;
  }
  auto* optimize = rt->gameObject()->addComponent<OptimizePanel>();
  // Only the content is listed. The sliding node and the shade stay out of it, so PanelBG and
  // ShadowBG sit on objects that remain active while the panel is closed.
  optimize->_objectListToDisable.push_back(content->gameObject());
  screen->_optimizePanel = optimize;
  content->gameObject()->setActive(false);
  return screen;
}

Fader* buildFader(zk::World& w, RectTransform* root, const std::string& name, const MenuLook& look) {
  zk::ui::Image* veil = parts::image(w, name, root, sprites::kWhite, look.palette.veil, {1080, 1920});
  parts::rectOf(veil)->stretchToParent();
  veil->setRaycastTarget(true);  // while it covers the screen nothing below can be pressed
  auto* element = veil->gameObject()->addComponent<zk::ui::AnimatedElement>();
  // The veil takes presses over the whole screen, so one that started visible would block the menu
  // from the first frame.
  element->startHidden = true;
  element->showMotion.duration = element->hideMotion.duration = 0.2f;
  auto* fader = veil->gameObject()->addComponent<Fader>();
  fader->_element = element;
  return fader;
}

}  // namespace

// Must run inside an open batch, as in addHudAndEffects, because the builders add components first
// and set their fields afterwards. The returned pointers refer to objects of the given world.
MainMenuWidgets createMainMenu(zk::World& w, const MenuLook& look, int sortingOrder) {
  MainMenuWidgets out;
  out.canvas = zk::ui::createCanvas(w, "MainMenu", sortingOrder);
  RectTransform* root = out.canvas->gameObject()->transformAs<RectTransform>();
  // The screens get a node of their own, which the GUIManager receives as GUIRoot. The faders are
  // added to the canvas root later, so they lie over the screens and are not part of that node.
  RectTransform* screens = parts::node(w, "Screens", root, {1080, 1920});
  screens->stretchToParent();

  // Built before the header, because its tap zone fills the screen and would otherwise lie over
  // the header's buttons.
  BrandingScreen* menu = buildBranding(w, screens, look);
  HeaderScreen* header = buildHeader(w, screens, look, out);
  // Finds a header button by its path below "Buttons". The result is used without a check, so the
  // paths must match the names given in buildHeader; the settings button is one level deeper,
  // inside "MenuButtons".
  auto button = [&](const char* path) {
    return parts::rectOf(header)->find(std::string("Buttons/") + path)->gameObject()->getComponent<zk::ui::Button>();
  };
  auto* settings = buildPanelScreen<SettingsScreen>(w, screens, "SettingsScreen", "Settings", {900, 1000},
                                                    button("MenuButtons/SettingsButton"), look);
  buildSettingsContent(w, settings, look);
  auto* skins =
      buildPanelScreen<SkinsScreen>(w, screens, "SkinsScreen", "Skins", {1000, 1500}, button("SkinsButton"), look);
  auto* character = buildPanelScreen<CharacterScreen>(w, screens, "CharacterScreen", "Character", {1000, 1500},
                                                      button("CharacterButton"), look);
  (void)skins;
  (void)character;

  // A child of the button, so the sign disappears together with it when the header hides its
  // buttons.
  auto* skinsBadge = buildBadge(w, &button("SkinsButton")->transform(), look);
  // The subscriptions last until onDestroy, so the sign's state is kept up to date even while the
  // button is switched off.
  auto* skinsNote = button("SkinsButton")->gameObject()->addComponent<NotificationController>();
  skinsNote->_notificationType = NotificationType::Skins;
  skinsNote->_notificationSign = skinsBadge;
  auto* characterBadge = buildBadge(w, &button("CharacterButton")->transform(), look);
  auto* characterNote = button("CharacterButton")->gameObject()->addComponent<NotificationController>();
  characterNote->_notificationType = NotificationType::Character;
  characterNote->_notificationSign = characterBadge;

  buildBoostRewardPopUp(w, root, look);
  RectTransform* faders = parts::node(w, "Faders", root, {1080, 1920});
  faders->stretchToParent();
  out.gui = root->gameObject()->addComponent<GUIManager>();
  out.gui->GUIRoot = screens->gameObject();
  // The faders share one look but are separate objects, so one can be shown without the others.
  // Being siblings made in this order, a later one lies over an earlier one.
  out.gui->Faders.UnderUIFader = buildFader(w, faders, "UnderUIFader", look);
  out.gui->Faders.ModelPreviewFader = buildFader(w, faders, "ModelPreviewFader", look);
  out.gui->Faders.ModelPreviewCharacterFader = buildFader(w, faders, "ModelPreviewCharacterFader", look);
  out.header = header;
  out.menu = menu;
  return out;
}

}  // namespace UI
