#pragma once
// Builds the ability tabs into the main menu's bottom panel and the boost popup over the menu. The tabs are
// named by their ability ids under "Tabs"; the buy buttons are "Info/BuySoft" and "Info/BuyVideo"; the popup's
// button is "Collect".
namespace zk {
class World;
}

namespace zk::ui {
class RectTransform;
}

namespace UI {

class BottomPanel;
class BoostRewardPopUp;
class PanelBG;
struct MenuLook;

// Height the information view adds above the tab bar.
inline constexpr float kAbilityInfoHeight = 270;

void buildAbilityTabs(zk::World& w, zk::ui::RectTransform* bottom, BottomPanel* panel, PanelBG* slide,
                      const MenuLook& look);
BoostRewardPopUp* buildBoostRewardPopUp(zk::World& w, zk::ui::RectTransform* root, const MenuLook& look);

}  // namespace UI
