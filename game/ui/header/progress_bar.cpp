/*
 * Feeds the level bar from the player profile: the level gives the maximum through the
 * ScoreByLevel hook, the high score gives the best marker, and the current value comes in through
 * SetCurrentValue. The markers are placed by Pointer::Follow from the stored width and range, so a
 * change of either calls for placing them again.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reset_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/profile/player_profile.h"
#include "game/settings/firebase_manager.h"
#include "game/ui/header/aspect_ratio.h"
#include "game/ui/header/pointer.h"
#include "game/ui/header/text_pattern.h"

namespace UI {

using PlayerControl::PlayerProfile;

namespace {
// The hook is static and would outlive its world, so a static reset clears it.
const bool kResetRegistered = (zk::registerStaticReset([] { ProgressBar::ScoreByLevel = nullptr; }), true);
}

void ProgressBar::start() {
  (void)kResetRegistered;
  _subs.push_back(ShowBest.Subscribe([this] { ShowBestValuePointer(); }));
  _subs.push_back(HideBest.Subscribe([this] { HideBestValuePointer(); }));
  if (!rectTransform) rectTransform = gameObject()->transformAs<zk::ui::RectTransform>();
  // Read before the first SetBestValue below, which places the best marker from this width.
  _width = rectTransform ? rectTransform->size().x : 0;
  _subs.push_back(PlayerProfile::HighScoreChanged.Subscribe([this](const int64_t& v) { SetBestValue(float(v)); }));
  SetBestValue(float(PlayerProfile::HighScore()));
  _subs.push_back(PlayerProfile::CurrentLevelChanged.Subscribe([this](const int64_t& l) { UpdateLevelValues(l); }));
  UpdateLevelValues(PlayerProfile::CurrentLevel());
  _subs.push_back(RuntimeSettings::FirebaseManager::NewConfigFetched.Subscribe(
      [this] { UpdateLevelValues(PlayerProfile::CurrentLevel()); }));
  _widthHandler = AspectRatio::WidthChanged.add([this](float w) {
    _width = w;
    SetCurrentValue(_currentValue);
    SetBestValue(_bestValue);
  });
}

void ProgressBar::onDestroy() {
  for (auto& s : _subs) s.dispose();
  _subs.clear();
  // The width event is static and its handler captures this, so it must be removed before the bar
  // is gone.
  if (_widthHandler) AspectRatio::WidthChanged.remove(_widthHandler);
  _widthHandler = 0;
}

void ProgressBar::UpdateLevelValues(int64_t level) {
  SetMaxValue(ScoreByLevel ? ScoreByLevel(level) : 0);
  // The marker's share depends on the new maximum: with a minimum of 0, a best of 300 sits at a
  // quarter of 1200 but at half of 600.
  SetBestValue(float(PlayerProfile::HighScore()));
}

void ProgressBar::SetMaxValue(int64_t m) {
  _maxValue = m;
  if (maxValueText) maxValueText->setText(std::to_string(m));
  MaxValueChanged.Fire(m);
}

void ProgressBar::SetMinValue(float v) {
  _minValue = v;
  if (minValueText) minValueText->setText(FloatText(v));
}

void ProgressBar::SetCurrentValue(float v) {
  _currentValue = v;
  float span = float(_maxValue) - _minValue;
  // An empty range, such as 0 to 0, shows a full bar instead of dividing by zero.
  if (image) image->setFillAmount(span > 0 ? v / span : 1.0f);
  if (currentPointer) currentPointer->Follow(_width, v, _minValue, float(_maxValue));
}

void ProgressBar::SetBestValue(float v) {
  _bestValue = v;
  if (bestPointer) bestPointer->Follow(_width, v, _minValue, float(_maxValue));
}

void ProgressBar::ShowBestValuePointer() {
  if (bestPointer) bestPointer->gameObject()->setActive(true);
}

void ProgressBar::HideBestValuePointer() {
  if (bestPointer) bestPointer->gameObject()->setActive(false);
}

}  // namespace UI
