#pragma once
// A bobbing arrow: while shown it moves to its start plus a shift and back, endlessly, on real time; hidden,
// it returns to its start.
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class RectTransform;
}

namespace Tutorial {

class TutorialArrow : public zk::Component {
 public:
  zk::Vector2 _shift{0, 50};
  float _duration = 1;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void Move();

  zk::ui::RectTransform* _rTr = nullptr;
  zk::Vector2 _initialPosition{};
  bool _evenIteration = false;
  zk::tween::Tween _seq;
};

}  // namespace Tutorial
