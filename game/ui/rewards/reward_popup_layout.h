#pragma once
// Builds the end-of-run reward popup into the main menu's canvas, under the faders. Its pressable objects
// keep fixed names: "RewardPopup/Root/Panel/CollectButton" and "RewardPopup/Root/Panel/CollectWithVideoButton"
// (with its multiplier badge "Multiplier").
namespace UI {

class RewardPopup;
struct MainMenuWidgets;
struct MenuLook;

RewardPopup* buildRewardPopup(const MainMenuWidgets& menu, const MenuLook& look);

}  // namespace UI
