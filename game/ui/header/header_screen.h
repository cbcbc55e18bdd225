#pragma once
// The header at the top of the main menu: both currencies, the level bar and the buttons that open the panel
// screens. It slides in and out as a whole (the skins and character screens cover it), and its buttons hide on
// their own (settings, and the ride, keep the counters and the bar on screen).
#include <vector>

#include "engine/reactive/subscription.h"
#include "game/ui/screens/parent_screen.h"

namespace zk::ui {
class Label;
}

namespace UI {

class Currency;
class PanelBG;
class ProgressBar;

class HeaderScreen : public ParentScreen {
 public:
  PanelBG* _panelBG = nullptr;
  ProgressBar* _progressBar = nullptr;
  Currency* Buck = nullptr;
  Currency* Diamond = nullptr;
  zk::ui::Label* startScoreText = nullptr;
  zk::ui::Label* finishScoreText = nullptr;
  zk::ui::Label* unlockScoreText = nullptr;
  std::vector<zk::GameObject*> buttonsToHide;

  // The main menu's header never counts as an open screen: Show and Hide leave ActiveNow alone.
  void Show() override;
  void Hide() override;
  void ShowButtons() { SetButtons(true); }
  void HideButtons() { SetButtons(false); }
  bool ButtonsShown() const;
  bool IsMoving() const;

  float StartScore() const { return _startScore; }
  void SetStartScore(float v);
  float FinishScore() const { return _finishScore; }
  void SetFinishScore(float v);
  float UnlockScore() const { return _unlockScore; }
  void SetUnlockScore(float v);

  void awake() override;
  void onDestroy() override;

 private:
  void SetButtons(bool on);
  float _startScore = 0, _finishScore = 0, _unlockScore = 0;
  zk::rx::Subscription _sub;
};

}  // namespace UI
