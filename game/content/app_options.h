#pragma once
// What the command line of the game asks for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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
  std::optional<int> runs;
  float skill = 0.7f;
  std::filesystem::path screenshot;
  std::optional<std::pair<int, int>> windowSize;  // pixels; none: the default portrait window
  std::filesystem::path script;                   // timed taps, keys and screenshots (JSON lines)
  bool listUi = false;                            // at the end, print the path of every pressable object on screen
  bool debugPanel = false;                        // with a window: the debug panel is open from the start
};

// $XDG_DATA_HOME/zarnok, else ~/.local/share/zarnok.
std::filesystem::path defaultDataDir();

}  // namespace zarnok
