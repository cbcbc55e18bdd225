#pragma once
// A script of timed player actions, one JSON object a line:
//   {"frame": N, "tap": "Canvas/Path/To/Object"}  presses the centre of that object
//   {"frame": N, "tap": [x, y]}                    presses a point of the 1080 x 1920 reference canvas
//                                                  (canvas units: origin at the bottom left, y up)
//   {"frame": N, "key": "back"} or "space"        presses and releases a key
//   {"frame": N, "screenshot": "file.png"}         writes frame N as a PNG once it is drawn
// Frames count from 0, the first frame the app runs, and never go back. Everything is checked at load, so a
// script that starts is one the app can play: a bad line is refused with its number.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/math/vector3.h"

namespace zk::ui {

struct UiScriptAction {
  enum class Kind : uint8_t { TapPath, TapPoint, Key, Screenshot };
  int line = 0;  // 1-based, for messages
  uint64_t frame = 0;
  Kind kind = Kind::TapPoint;
  std::string path;  // TapPath
  Vector2 point;     // TapPoint, reference canvas units
  Key key = Key::Count;
  std::filesystem::path file;  // Screenshot
};

struct UiScript {
  std::vector<UiScriptAction> actions;  // in frame order
};

struct UiScriptRules {
  std::string noScreenshots;       // non-empty: why this run takes none ("--headless draws nothing")
  std::optional<uint64_t> frames;  // the run's frame count: an action at or past it would never run
};

struct UiScriptParse {
  std::optional<UiScript> script;
  std::string error;  // "line 3: ...", when refused
};

UiScriptParse parseUiScript(std::string_view text, const UiScriptRules& rules = {});
// The error names the file.
UiScriptParse loadUiScript(const std::filesystem::path& file, const UiScriptRules& rules = {});

}  // namespace zk::ui
