#pragma once
// Builds the reward popups into the main menu's canvas, under the faders: the end-of-run reward and the offline
// earnings share one panel. Their pressable objects keep fixed names: "<Popup>/Root/Panel/CollectButton" and
// "<Popup>/Root/Panel/CollectWithVideoButton" (with its multiplier badge "Multiplier"), the popups being
// "RewardPopup" and "OfflineRewardPopup".
namespace zk {
class GameObject;
}

namespace zk::ui {
class Button;
class Label;
}  // namespace zk::ui

namespace UI {

class OfflineRewardPopup;
class RewardPopup;
struct MainMenuWidgets;
struct MenuLook;

struct RewardPanel {
  zk::GameObject* holder = nullptr;  // carries the popup's component
  zk::GameObject* root = nullptr;    // shown and hidden, built hidden
  zk::ui::Label* reward = nullptr;
  zk::ui::Label* multiplied = nullptr;  // on the video button
  zk::ui::Label* multiplier = nullptr;  // the badge
  zk::ui::Button* collect = nullptr;
  zk::ui::Button* collectWithVideo = nullptr;
};

// Null fields when the menu has no canvas.
RewardPanel buildRewardPanel(const MainMenuWidgets& menu, const MenuLook& look, const char* name, const char* title);

RewardPopup* buildRewardPopup(const MainMenuWidgets& menu, const MenuLook& look);
OfflineRewardPopup* buildOfflineRewardPopup(const MainMenuWidgets& menu, const MenuLook& look);

}  // namespace UI
