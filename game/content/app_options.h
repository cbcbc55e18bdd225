#pragma once
// What the command line of the game asks for.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/content/upgrade_shopper.h"

namespace zarnok {

struct AppOptions {
  bool headless = false;
  std::optional<uint64_t> frames;  // a fixed 1/60 s per frame, then exit
  uint32_t seed = 0;               // 0: from the clock
  std::filesystem::path dataDir;
  bool offline = false;
  bool noVideos = false;  // the SDK never has a rewarded video
  bool autoplay = false;
  bool noShop = false;  // the bot buys nothing between runs
  bool skins = false;   // the bot buys gem skins and switches rider now and then
  std::optional<int> runs;
  float skill = 0.7f;
  std::filesystem::path screenshot;
  std::optional<std::pair<int, int>> windowSize;  // pixels; none: the default portrait window
  std::filesystem::path script;                   // timed taps, keys and screenshots (JSON lines)
  bool skipTutorial = false;                      // this launch plays without the first-launch tutorial (it stays due)
  bool listUi = false;                            // at the end, print the path of every pressable object on screen
  // Balancing sessions: how the bot spends, no run or purchase lines on stdout, and each finished run's
  // number, distance and credited reward.
  ShopStrategy shopStrategy = ShopStrategy::Cheapest;
  bool quiet = false;
  std::function<void(int, float, int64_t)> onRun;
  int64_t clockOffsetSeconds = 0;  // moves the device clock and the desktop SDK's server time
  std::function<int64_t()> clock;  // Unix ms before the offset; empty: the system clock (tests fix it)
  bool debugPanel = false;         // with a window: the debug panel is open from the start
};

// $XDG_DATA_HOME/zarnok, else ~/.local/share/zarnok.
std::filesystem::path defaultDataDir();

}  // namespace zarnok
