#pragma once
// The start screen between runs: a "tap to play" zone over the whole screen and the best distance. It draws
// what the main menu is doing and never takes the tap itself: the main menu reads the press (a press that
// lands on a widget above the zone is the widget's), so a run starts from one place only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace zk::ui {
class Canvas;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

class StartScreen : public zk::Component {
 public:
  // Designer values.
  zk::GameObject* _tapZone = nullptr;
  zk::ui::Label* _bestDistanceText = nullptr;
  zk::ui::RectTransform* _tapHint = nullptr;  // pulses while shown
  float _hintPulseScale = 1.08f;
  float _hintPulseDuration = 0.7f;
  // The best distance in whole metres (the profile's HighScore); none: not shown.
  std::function<int64_t()> BestDistance;

  // Follows the main menu: the zone is active exactly while the menu is shown.
  void SetShown(bool shown);
  bool shown() const;

  // "best 1234 m"; empty for no distance yet.
  static std::string BestDistanceText(int64_t metres);

  void start() override;

 private:
  void RefreshBestDistance();
};

// The start screen's canvas, drawn above the play screen.
StartScreen* createStartScreen(zk::World& w, int sortingOrder = 10);

}  // namespace UI
