#pragma once
// The daily mini-game's signals, which the menu's daily-bonus button and its badge follow. Present stays false
// until the mini-game is part of the game: the button would otherwise lead nowhere.
#include <functional>
#include <string>

#include "game/core/signal.h"

namespace DailyReward {

class DailyRewardManager {
 public:
  static inline bool Present = false;
  static inline SignalsFramework::Signal<std::string> TimeLeft;
  static inline SignalsFramework::Signal<bool> IsAvailable;
  static inline SignalsFramework::Signal<> LaunchMiniGame;
  // The time popup's back action, set by the popup while it lives.
  static inline std::function<void()> DailyRewardTimePopUpClose;
};

}  // namespace DailyReward
