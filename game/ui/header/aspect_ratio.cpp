/*
 * Measures against the last reported width, so small drifts add up; with no listeners nothing is
 * stored and the change waits for the first.
 */
#include "game/ui/header/aspect_ratio.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace UI {

void AspectRatio::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
  if (_rt) _width = _rt->size().x;
}

void AspectRatio::update() {
  if (!_rt || WidthChanged.size() == 0) return;
  float w = _rt->size().x;
  if (std::fabs(w - _width) <= 0.5f) return;
  _width = w;
  WidthChanged(_width);
}

}  // namespace UI
