#pragma once
// A marker above the level bar with its own distance label. The label is rewritten only when the whole metres
// change, so a pointer following the ride every physics step does not rebuild its text each time.
#include <climits>
#include <cstdint>

#include "engine/core/component.h"

namespace zk::ui {
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

class Pointer : public zk::Component {
 public:
  zk::ui::RectTransform* rt = nullptr;  // the object's own rect unless set
  zk::ui::Label* textObject = nullptr;
  int32_t prevValue = INT32_MIN;

  // Places the pointer at value's share of the bar's width (left where it is beyond the end) and labels it.
  void Follow(float width, float value, float minValue, float maxValue);

  void awake() override;
};

}  // namespace UI
