#pragma once
// Builds the ability tabs into the main menu's bottom panel and the boost popup over the menu. The tabs are
// named by their ability ids under "Tabs"; the buy buttons are "Info/BuySoft" and "Info/BuyVideo"; the popup's
// button is "Collect".
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {
class Transform;
class World;
}  // namespace zk

namespace zk::ui {
class Button;
class Image;
class RectTransform;
}  // namespace zk::ui

namespace UI {

class BottomPanel;
class NotificationSign;
class BoostRewardPopUp;
class PanelBG;
struct MenuLook;

// Height the information view adds above the tab bar.
inline constexpr float kAbilityInfoHeight = 270;

void buildAbilityTabs(zk::World& w, zk::ui::RectTransform* bottom, BottomPanel* panel, PanelBG* slide,
                      const MenuLook& look);
// A small red dot at a button's upper right that pulses while shown.
NotificationSign* buildBadge(zk::World& w, zk::Transform* button, const MenuLook& look);
// A rounded button with its shadow; the face is the button's target image (tinted grey when disabled).
zk::ui::Button* pill(zk::World& w, const std::string& name, zk::Transform* parent, zk::Vector2 size, zk::Vector2 pos,
                     zk::Color color, const MenuLook& look, zk::ui::Image** face);
BoostRewardPopUp* buildBoostRewardPopUp(zk::World& w, zk::ui::RectTransform* root, const MenuLook& look);

}  // namespace UI
