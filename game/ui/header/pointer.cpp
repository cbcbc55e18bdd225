/*
 * Moves a marker along a bar and labels it with whole units, remembering the last number written.
 */
#include "game/ui/header/pointer.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/header/text_pattern.h"

namespace UI {

void Pointer::awake() {
  if (!rt) rt = gameObject()->transformAs<zk::ui::RectTransform>();
}

void Pointer::Follow(float width, float value, float minValue, float maxValue) {
  if (!rt) awake();
  float r = value / (maxValue - minValue);
  // 300 of a 0 to 1200 range gives 0.25, or x = 200 on a bar 800 wide. A NaN share fails the test
  // and leaves the marker alone.
  if (r <= 1 && rt) rt->setAnchoredPositionX(r * width);
  // Truncated towards zero and held inside 32 bits, as the label's integer is.
  float t = std::trunc(value);
  // Casting NaN or an out-of-range float to an integer is undefined.
  int32_t n = std::isnan(t) ? 0
              : t >= 2147483647.0f ? std::numeric_limits<int32_t>::max()
              : t <= -2147483648.0f ? std::numeric_limits<int32_t>::min()
                                    : int32_t(t);
  if (n == prevValue) return;
  prevValue = n;
  if (textObject) textObject->setText(FormatArg0(MetersPattern(), std::to_string(n)));
}

}  // namespace UI
