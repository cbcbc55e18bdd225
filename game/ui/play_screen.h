#pragma once
// The play screen: a canvas under the run with the gear dial near the bottom. It lets every tap through to the
// game.
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {
class Transform;
class World;
}  // namespace zk

namespace zk::ui {
class Canvas;
}

namespace CheerfulWords {
class CheerfulWordsPopup;
struct WordAsset;
}  // namespace CheerfulWords

namespace UI {

class GearState2UI;

// Look of the dial; the game's values are in assets/ui/play_screen.json. The defaults run the dial clockwise over
// the top from the lower left (135 degrees, counter-clockwise from straight up) to the lower right (-135), leaving
// the bottom quarter to the gear label.
struct GearDialLook {
  float diameter = 440;          // canvas units
  zk::Vector2 position{0, 380};  // of the centre, from the bottom centre of the screen
  float startAngle = 135;
  float finishAngle = -135;
  bool filling = true;
  zk::Color timerColor{0.35f, 0.92f, 0.42f, 1};
  zk::Color goodColor{1.0f, 0.76f, 0.18f, 1};
  zk::Color perfectColor{0.2f, 0.85f, 1.0f, 1};
  zk::Color backColor{0.04f, 0.07f, 0.15f, 0.55f};
  zk::Color trackColor{1, 1, 1, 0.14f};
  zk::Color finishMarkColor{1, 0.3f, 0.25f, 1};
  // Perfect-shift flash and the pulses on a shift and a miss (seconds, and scale gained or lost).
  float blinkShiftDuration = 0.6f;
  float blinkShiftBackDuration = 0.6f;
  float scaleUpAmount = 0.2f;
  float scaleUpDuration = 0.6f;
  float scaleUpBackDuration = 0.6f;
  float scaleDownAmount = 0.2f;
  float scaleDownDuration = 0.6f;
  float scaleDownBackDuration = 0.6f;
};

// The dial under `parent`; its root carries the GearState2UI and is left active, so the component binds on its
// first frame and then shows or hides the dial itself.
GearState2UI* createGearDial(zk::World& w, zk::Transform* parent, const GearDialLook& look = {});

// The word of praise under `parent`, above the middle of the screen, clear of the header band and the dial.
CheerfulWords::CheerfulWordsPopup* createCheerfulWords(zk::World& w, zk::Transform* parent,
                                                       const CheerfulWords::WordAsset& words);

struct PlayScreen {
  zk::ui::Canvas* canvas = nullptr;
  GearState2UI* gearDial = nullptr;
  CheerfulWords::CheerfulWordsPopup* words = nullptr;
};
PlayScreen createPlayScreen(zk::World& w, const GearDialLook& look = {}, int sortingOrder = 0);

}  // namespace UI
