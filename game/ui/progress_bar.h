#pragma once
// The header's level bar: the fill shows the distance of the ride against the distance that unlocks the next
// level, with a pointer at the current distance and one at the best. The score markers show and hide the best
// pointer through ShowBest and HideBest.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"

namespace zk::ui {
class Image;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

class Pointer;

class ProgressBar : public zk::Component {
 public:
  static inline SignalsFramework::Signal<> ShowBest;
  static inline SignalsFramework::Signal<> HideBest;
  static inline SignalsFramework::Signal<int64_t> MaxValueChanged;
  // The distance that unlocks the level after `level` (the level unlocker's thresholds).
  static inline std::function<int64_t(int64_t)> ScoreByLevel;

  zk::ui::Image* image = nullptr;  // filled horizontally
  zk::ui::RectTransform* rectTransform = nullptr;
  Pointer* currentPointer = nullptr;
  Pointer* bestPointer = nullptr;
  zk::ui::Label* minValueText = nullptr;
  zk::ui::Label* maxValueText = nullptr;

  float MinValue() const { return _minValue; }
  void SetMinValue(float v);
  int64_t MaxValue() const { return _maxValue; }
  void SetMaxValue(int64_t m);
  float CurrentValue() const { return _currentValue; }
  void SetCurrentValue(float v);
  float BestValue() const { return _bestValue; }
  void SetBestValue(float v);
  float Width() const { return _width; }

  void UpdateLevelValues(int64_t level);
  void ShowBestValuePointer();
  void HideBestValuePointer();

  void start() override;
  void onDestroy() override;

 private:
  float _bestValue = 0, _width = 0, _currentValue = 0, _minValue = 0;
  int64_t _maxValue = 0;
  std::vector<zk::rx::Subscription> _subs;
  uint64_t _widthHandler = 0;
};

}  // namespace UI
