#pragma once
// The daily-bonus button of the main menu: launches the daily mini-game, shows its countdown while it is not
// ready and shrinks to the short form once it is. Shown only when the mini-game is switched on in the game
// settings.
#include <vector>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"

namespace zk::ui {
class AnimatedElement;
class Button;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

class DailyBonus : public zk::Component {
 public:
  zk::ui::Label* _timeText = nullptr;
  zk::ui::Button* _button = nullptr;
  zk::ui::AnimatedElement* _uiElement = nullptr;
  zk::GameObject* _countPanel = nullptr;
  zk::ui::RectTransform* _rt = nullptr;  // the image whose height changes
  float _defaultYPos = 0;
  float _offsetYPos = 0;

  void Show();
  void Hide();
  void ShowCountPanel();
  void HideCountPanel();
  void ToDefaultSizeImage();
  void DecreaseImage();
  bool IsShown() const;

  void awake() override;
  void start() override { Show(); }
  void onDestroy() override;

 private:
  std::vector<zk::rx::Subscription> _subs;
};

}  // namespace UI
