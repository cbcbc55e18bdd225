#pragma once
// Builds the daily drop game on a canvas of its own, over the menu and under the video player and the native
// dialogs: the board (walls, 60 pins with lamps, four dividers and five prize zones that tile the whole floor,
// the swinging ball and the tap area), its reward popup and its time popup, and the daily reward manager.
// Pressable objects keep fixed names: "DailyGame/Board/TapZone", "DailyGame/RewardPopUp/Root/Panel/CollectButton",
// ".../CollectWithVideoButton", "DailyGame/TimePopUp/Root/Panel/BackButton" and ".../GetItNowButton".
#include <cstdint>

namespace zk {
class World;
}
namespace zk::ui {
class Canvas;
}
namespace DailyReward {
class DailyRewardManager;
}
namespace UI {
struct MenuLook;
}

namespace MiniGame {

class MiniGameMg1;
class DailyRewardPopUp;
class DailyRewardTimePopUp;

struct DailyGame {
  static constexpr int kSortingOrder = 600;  // over the menus and their popups, under the no-video notice
  zk::ui::Canvas* canvas = nullptr;
  MiniGameMg1* board = nullptr;
  DailyRewardPopUp* rewardPopUp = nullptr;
  DailyRewardTimePopUp* timePopUp = nullptr;
  DailyReward::DailyRewardManager* manager = nullptr;
};

// seed: the ball's nudges.
DailyGame buildDailyGame(zk::World& w, const UI::MenuLook& look, uint32_t seed = 1);

}  // namespace MiniGame
