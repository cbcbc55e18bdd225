#pragma once
// Watches a rect's width and tells the level bar when it changed by more than half a unit (a rotation or a
// resized window), so the pointers are placed again against the new width.
#include "engine/core/component.h"
#include "game/core/event.h"

namespace zk::ui {
class RectTransform;
}

namespace UI {

class AspectRatio : public zk::Component {
 public:
  static inline PlayerControl::Event<float> WidthChanged;
  zk::ui::RectTransform* _rt = nullptr;  // the object's own rect unless set
  float _width = 0;

  void awake() override;
  void update() override;
};

}  // namespace UI
