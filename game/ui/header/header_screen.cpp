/*
 * Slides the header's panel, switches its buttons as a group and writes three distance labels. The
 * start and finish distances are set from outside, while the unlock distance follows the progress
 * bar's maximum through a static signal.
 */
#include "game/ui/header/header_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/ui/header/text_pattern.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screens/panel_bg.h"

namespace UI {

void HeaderScreen::awake() {
  // Subscribed in awake because ProgressBar::start fires the level's maximum, which fills the
  // unlock label for the first time.
  _sub = ProgressBar::MaxValueChanged.Subscribe([this](const int64_t& v) { SetUnlockScore(float(v)); });
  if (!_progressBar) _progressBar = getComponentInChildren<ProgressBar>(true);
  if (!_panelBG) _panelBG = getComponentInChildren<PanelBG>(true);
}

void HeaderScreen::onDestroy() { _sub.dispose(); }

void HeaderScreen::Show() {
  if (_panelBG) _panelBG->Show();
  ShowButtons();
}

void HeaderScreen::Hide() {
  if (_panelBG) _panelBG->Hide();
  HideButtons();
}

bool HeaderScreen::IsMoving() const { return _panelBG && _panelBG->IsMoving(); }

void HeaderScreen::SetButtons(bool on) {
  for (zk::GameObject* b : buttonsToHide)
    if (b) b->setActive(on);
}

bool HeaderScreen::ButtonsShown() const {
  // One active button is enough; null entries are skipped, and an empty list counts as not shown.
  for (zk::GameObject* b : buttonsToHide)
    if (b && b->activeSelf()) return true;
  return false;
}

void HeaderScreen::SetStartScore(float v) {
  _startScore = v;
  if (startScoreText) startScoreText->setText(FloatText(v));
}

void HeaderScreen::SetFinishScore(float v) {
  _finishScore = v;
  if (finishScoreText) finishScoreText->setText(FloatText(v));
}

void HeaderScreen::SetUnlockScore(float v) {
  _unlockScore = v;
  if (unlockScoreText)
    unlockScoreText->setText(FormatArg0(GameSettingString("scoreToUnlockLevelPattern", "{0}m"), FloatText(v)));
}

}  // namespace UI
