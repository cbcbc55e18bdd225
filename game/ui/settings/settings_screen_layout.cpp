/*
 * Builds the settings panel's widgets and connects them to SettingsScreen, AuthButton and
 * AchievementButton. buildSettingsContent finds the content node and adds the rows from top to
 * bottom at fixed offsets, with small helpers making the texts, buttons and links. The sound
 * switch and the two id labels are handed to the screen through its public fields;
 * SettingsScreen::start fills them, so this has to run before it.
 */
#include "game/ui/settings/settings_screen_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/motion/button_sound_click.h"
#include "game/ui/settings/achievement_button.h"
#include "game/ui/settings/auth_button.h"
#include "game/ui/settings/settings_screen.h"
#include "game/ui/ui_parts.h"

namespace UI {
namespace {

namespace sprites = zk::ui::sprites;
using zk::ui::RectTransform;

constexpr float kRowWidth = 780;
// Two buttons of 380 in a row of 780 have their centres at -390 + 190 = -200 and at 200, which
// leaves a gap of 20 between them. A wider button needs a wider row.
constexpr zk::Vector2 kButton{380, 116};

// Returns its argument, so a node can be placed in the same expression that creates it.
RectTransform* at(RectTransform* rt, zk::Vector2 pos) {
  rt->setAnchoredPosition(pos);
  return rt;
}

zk::ui::Label* text(zk::World& w, const std::string& name, zk::Transform* parent, const std::string& t, float size,
                    zk::Vector2 box, zk::Color color, zk::ui::Alignment align) {
  zk::ui::Label* l = parts::label(w, name, parent, t, size, box);
  l->setColor(color);
  l->setAlignment(align);
  return l;
}

// A raised button with a caption; pressable under `name`.
zk::ui::Button* captionButton(zk::World& w, const std::string& name, zk::Transform* parent, const std::string& caption,
                              zk::Color color, zk::Color textColor, const MenuLook& look) {
  const zk::Vector2 size = kButton;
  RectTransform* rt = parts::node(w, name, parent, size);
  at(parts::rectOf(parts::image(w, "Shadow", rt, sprites::kPanel, look.palette.shadow, size)), {0, -8});
  auto* face = rt->gameObject()->addComponent<zk::ui::Image>();
  face->setSprite(sprites::kPanel);
  face->setColor(color);
  // The caption's box is 30 narrower than the button, 350 of 380, which keeps 15 free on each
  // side.
  text(w, "Text", rt, caption, look.type.caption + 4, {size.x - 30, size.y}, textColor,
       zk::ui::Alignment::MiddleCenter);
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  rt->gameObject()->addComponent<ButtonSoundClick>();
  return button;
}

// A link: underlined text that takes presses over its whole box.
zk::ui::Button* link(zk::World& w, const std::string& name, zk::Transform* parent, const std::string& caption,
                     const MenuLook& look) {
  const zk::Vector2 size{380, 80};
  RectTransform* rt = parts::node(w, name, parent, size);
  auto* hit = rt->gameObject()->addComponent<zk::ui::Image>();
  hit->setColor({0, 0, 0, 0});
  text(w, "Text", rt, caption, look.type.caption, size, look.palette.textSoft, zk::ui::Alignment::MiddleCenter);
  // An estimate, not a measurement: half the type size for each character. "Privacy policy" has
  // 14, so a type size of 40 would give 14 * 40 * 0.5 = 280. size() counts bytes, so a caption
  // with multi-byte characters would get too long a line.
  const float underline = float(caption.size()) * look.type.caption * 0.5f;
  at(parts::rectOf(parts::image(w, "Underline", rt, sprites::kWhite, look.palette.textSoft, {underline, 3})), {0, -24});
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  button->setTargetGraphic(hit);
  rt->gameObject()->addComponent<ButtonSoundClick>();
  return button;
}

void soundRow(zk::World& w, SettingsScreen* screen, RectTransform* content, const MenuLook& look) {
  RectTransform* row = at(parts::node(w, "Sound", content, {kRowWidth, 130}), {0, 245});
  parts::image(w, "Back", row, sprites::kPanel, look.palette.panelRaised, {kRowWidth, 130});
  // The box is 400 wide and centred at -390 + 240 = -150, so the text starts at -350, 40 inside
  // the row's left edge.
  at(parts::rectOf(
         text(w, "Label", row, "Sound", look.type.body, {400, 110}, look.palette.text, zk::ui::Alignment::MiddleLeft)),
     {-kRowWidth / 2 + 240, 0});
  // Centred at 390 - 90 = 300, the box of 104 ends at 352, 38 inside the right edge.
  RectTransform* box = at(parts::node(w, "SoundToggle", row, {104, 104}), {kRowWidth / 2 - 90, 0});
  auto* face = box->gameObject()->addComponent<zk::ui::Image>();
  face->setSprite(sprites::kPanelSmall);
  face->setColor(look.palette.barTrack);
  zk::ui::Image* check = parts::image(w, "Check", box, sprites::kCheck, look.palette.accent, {80, 80});
  auto* toggle = box->gameObject()->addComponent<zk::ui::Toggle>();
  toggle->setCheckmark(check);
  // Only a starting state, set silently and before the listener exists; SettingsScreen::start
  // applies the profile's value later.
  toggle->setIsOnWithoutNotify(true);
  // The new value is ignored because OnMuteSoundBtn reads the switch through soundBtn, which is
  // why that field is set below.
  toggle->onValueChanged.addListener([screen](bool) { screen->OnMuteSoundBtn(); }, screen);
  box->gameObject()->addComponent<ButtonSoundClick>();
  screen->soundBtn = toggle;
}

void accountRow(zk::World& w, RectTransform* content, const MenuLook& look) {
  RectTransform* row = at(parts::node(w, "Account", content, {kRowWidth, kButton.y}), {0, 95});
  const float left = -kRowWidth / 2 + kButton.x / 2, right = kRowWidth / 2 - kButton.x / 2;
  zk::ui::Button* login =
      captionButton(w, "SignInButton", row, "Sign in", look.palette.accent, look.palette.text, look);
  at(parts::rectOf(login), {left, 0});
  zk::ui::Button* signOut =
      captionButton(w, "SignOutButton", row, "Sign out", look.palette.panelRaised, look.palette.text, look);
  // The same place as the sign-in button: AuthButton keeps only one of the two active.
  at(parts::rectOf(signOut), {left, 0});
  zk::ui::Button* achievements =
      captionButton(w, "AchievementsButton", row, "Achievements", look.palette.panelRaised, look.palette.coin, look);
  at(parts::rectOf(achievements), {right, 0});
  // Both on the row, which stays active while the buttons they show and hide come and go.
  auto* auth = row->gameObject()->addComponent<AuthButton>();
  auth->_loginButtonGO = login->gameObject();
  auth->_loginBtn = login;
  auth->_signOutButtonGO = signOut->gameObject();
  auth->_signOutBtn = signOut;
  auto* achievementButton = row->gameObject()->addComponent<AchievementButton>();
  achievementButton->_showAchievementsGO = achievements->gameObject();
  achievementButton->_showAchievementsBtn = achievements;
}

zk::ui::Label* idLine(zk::World& w, RectTransform* ids, const std::string& name, const std::string& caption, float y,
                      const MenuLook& look) {
  RectTransform* line = at(parts::node(w, name + "Line", ids, {kRowWidth, 56}), {0, y});
  // The 40 is a margin of 20 at each end, so the value gets 780 - 190 - 40 = 550. The caption then
  // spans -370 to -180 and the value -180 to 370: they meet without overlapping, and widening the
  // caption narrows the value.
  const float captionWidth = 190, valueWidth = kRowWidth - captionWidth - 40;
  at(parts::rectOf(text(w, "Caption", line, caption, look.type.caption - 6, {captionWidth, 56}, look.palette.textSoft,
                        zk::ui::Alignment::MiddleLeft)),
     {-kRowWidth / 2 + 20 + captionWidth / 2, 0});
  // Created empty; the screen's SetUserId and SetDeviceId write the text.
  zk::ui::Label* value = text(w, name, line, "", look.type.caption - 8, {valueWidth, 56}, look.palette.text,
                              zk::ui::Alignment::MiddleLeft);
  value->setAutoSize(true, 16, look.type.caption - 8);  // ids are long; the line never overflows
  at(parts::rectOf(value), {kRowWidth / 2 - 20 - valueWidth / 2, 0});
  return value;
}

}  // namespace

void buildSettingsContent(zk::World& w, SettingsScreen* screen, const MenuLook& look) {
  // The path has to match the names used where the panel is built. If the node is missing or is no
  // RectTransform, nothing is added and the screen's widget fields stay as they were, which
  // SettingsScreen checks for before using them.
  zk::Transform* found = screen->transform().find("Panel/Content");
  auto* content = found ? dynamic_cast<RectTransform*>(found) : nullptr;
  if (!content) return;
  // Each row's offset is the centre of its height. The sound row, 130 high at 245, reaches down to
  // 180, and the account row, 116 high at 95, reaches up to 153, leaving 27 between them. The rows
  // below keep gaps of 24 to 30, so a changed height means moving its neighbours too.
  soundRow(w, screen, content, look);
  accountRow(w, content, look);

  const float left = -kRowWidth / 2 + kButton.x / 2, right = kRowWidth / 2 - kButton.x / 2;
  zk::ui::Button* privacy = captionButton(w, "PrivacySettingsButton", content, "Privacy settings",
                                          look.palette.panelRaised, look.palette.text, look);
  at(parts::rectOf(privacy), {left, -45});
  privacy->onClick.addListener([screen] { screen->OnAnalyticsSettingsBtn(); }, screen);
  zk::ui::Button* rate =
      captionButton(w, "RateButton", content, "Rate us", look.palette.panelRaised, look.palette.coin, look);
  at(parts::rectOf(rate), {right, -45});
  rate->onClick.addListener([screen] { screen->OnRateUsBtn(); }, screen);

  RectTransform* links = at(parts::node(w, "Links", content, {kRowWidth, 80}), {0, -170});
  zk::ui::Button* policy = link(w, "PrivacyPolicyLink", links, "Privacy policy", look);
  // Centres at -195 and 195 with boxes 380 wide leave 10 between the links, so their press areas
  // do not overlap.
  at(parts::rectOf(policy), {-kRowWidth / 4, 0});
  policy->onClick.addListener([screen] { screen->OnPrivacyPolicyLinkBtn(); }, screen);
  zk::ui::Button* terms = link(w, "TermsOfUseLink", links, "Terms of use", look);
  at(parts::rectOf(terms), {kRowWidth / 4, 0});
  terms->onClick.addListener([screen] { screen->OnTermsOfUseBtn(); }, screen);

  RectTransform* ids = at(parts::node(w, "Ids", content, {kRowWidth, 150}), {0, -315});
  parts::image(w, "Back", ids, sprites::kPanelSmall, look.palette.barTrack, {kRowWidth, 150});
  screen->userId = idLine(w, ids, "UserId", "User ID", 34, look);
  screen->deviceId = idLine(w, ids, "DeviceId", "Device ID", -34, look);
}

}  // namespace UI
