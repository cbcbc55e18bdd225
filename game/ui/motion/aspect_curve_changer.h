#pragma once
// Places an object's height by the screen's aspect ratio (width / height) through a designer curve, and again
// whenever the screen size changes (a device rotated, a window resized).
#include "engine/core/component.h"
#include "engine/math/animation_curve.h"

namespace zk::ui {
class RectTransform;
}

namespace UI {

class AspectCurveChanger : public zk::Component {
 public:
  enum class Mode : int { LocalPosY = 0, AnchoredPosY = 1 };

  zk::AnimationCurve aspectConfig;
  Mode currentMode = Mode::LocalPosY;

  void awake() override;
  void update() override;

 private:
  void UpdatePosition();

  zk::ui::RectTransform* _rt = nullptr;
  zk::Transform* _transform = nullptr;
  float cachedWidth = -1;
  float cachedHeight = -1;
};

}  // namespace UI
