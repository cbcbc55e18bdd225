#pragma once
// Makes an interactable button breathe (a slow scale pulse between _minValue and _maxValue) and snaps it back to
// _defaultValue in the frame it stops being interactable, so a greyed-out button never rests mid-pulse.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class RectTransform;
class Selectable;
}  // namespace zk::ui

namespace UI {

class BounceEffect : public zk::Component {
 public:
  // Designer values; the rect and the button default to those on the same object.
  zk::ui::RectTransform* _rt = nullptr;
  zk::ui::Selectable* _button = nullptr;
  float _animationDuration = 0.6f;
  float _defaultValue = 1;
  float _minValue = 0.98f;
  float _maxValue = 1.02f;

  // Starts the watcher (also when enabled).
  void Launch();
  // Ends the pulse and puts the scale back to the default (also when disabled).
  void Stop();
  bool IsPulsing() const { return bool(_cor); }

  void awake() override;
  void onEnable() override { Launch(); }
  void onDisable() override;

 private:
  zk::Routine Watch();
  zk::Routine Pulse();

  zk::RoutineHandle _watch;
  zk::RoutineHandle _cor;
  zk::tween::Sequence _tween;
};

}  // namespace UI
