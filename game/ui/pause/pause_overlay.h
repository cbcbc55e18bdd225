#pragma once
// Builds the pause overlay on a canvas of its own, above the menus and the play screen and below the video
// player and the native dialogs: a veil that takes every press, a pause sign, and the ready and go texts.
// Objects: "PauseScreen/Root", ".../Root/ReadyText", ".../Root/GoText".
#include <string>

#include "engine/math/color.h"

namespace zk {
class World;
}

namespace UI {

class PauseScreen;

struct PauseLook {
  zk::Color veil{0.02f, 0.03f, 0.08f, 0.72f};
  zk::Color sign{1, 1, 1, 0.9f};
  zk::Color ready{1, 1, 1, 1};
  zk::Color go{1.0f, 0.55f, 0.12f, 1};
  float textSize = 190;
  std::string readyText = "Ready?";
  std::string goText = "Go!";
  static constexpr int kSortingOrder = 600;
};

PauseScreen* createPauseScreen(zk::World& w, const PauseLook& look = {});

}  // namespace UI
