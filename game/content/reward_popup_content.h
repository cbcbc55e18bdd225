#pragma once
// The end-of-run reward popup in the game scene: built into the main menu's canvas and answering the run's
// showRewardPopup link.
namespace UI {
struct MainMenuWidgets;
struct MenuLook;
}  // namespace UI

namespace zarnok {

void addRewardPopup(const UI::MainMenuWidgets& menu, const UI::MenuLook& look);

}  // namespace zarnok
