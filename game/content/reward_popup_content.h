#pragma once
// The reward popups in the game scene, built into the main menu's canvas: the end-of-run one answering the run's
// showRewardPopup link, and the offline earnings with their manager.
namespace UI {
struct MainMenuWidgets;
struct MenuLook;
}  // namespace UI

namespace zarnok {

void addRewardPopup(const UI::MainMenuWidgets& menu, const UI::MenuLook& look);
void addOfflineReward(const UI::MainMenuWidgets& menu, const UI::MenuLook& look);

}  // namespace zarnok
