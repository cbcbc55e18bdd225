#pragma once
// Builds the reward popups into the main menu's canvas, under the faders: the end-of-run reward and the offline
// earnings share one panel. Their pressable objects keep fixed names: "<Popup>/Root/Panel/CollectButton" and
// "<Popup>/Root/Panel/CollectWithVideoButton" (with its multiplier badge "Multiplier"), the popups being
// "RewardPopup" and "OfflineRewardPopup".
namespace UI {

class OfflineRewardPopup;
class RewardPopup;
struct MainMenuWidgets;
struct MenuLook;

// Null when the menu has no canvas.
RewardPopup* buildRewardPopup(const MainMenuWidgets& menu, const MenuLook& look);
OfflineRewardPopup* buildOfflineRewardPopup(const MainMenuWidgets& menu, const MenuLook& look);

}  // namespace UI
