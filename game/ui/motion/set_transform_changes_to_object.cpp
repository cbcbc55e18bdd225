/*
 * Each frame sets the tilt and height of the listed rects from their x, like cards along an arc.
 * The angle changes linearly over _length, which is measured in start and not updated afterwards.
 */
#include "game/ui/motion/set_transform_changes_to_object.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace UI {

float SetTransformChangesToObject::AngleAt(float x, float length, float minAngle, float maxAngle) {
  // Positions outside 0 to length take the nearer end's angle; a length of zero or less gives
  // minAngle.
  float t = length > 0 ? std::clamp(x / length, 0.0f, 1.0f) : 0.0f;
  return minAngle + (maxAngle - minAngle) * t;
}

float SetTransformChangesToObject::OffsetYAt(float x, float length, float offsetYmin, float offsetYmax) {
  float h = length / 2;
  if (h <= 0) return offsetYmin;
  // The offset peaks at the middle: with length 1000 and offsets 0 and 50, x = 250 gives 25, 500
  // gives 50 and 750 gives 25.
  if (x > h) return offsetYmax + (offsetYmin - offsetYmax) * std::clamp((x - h) / h, 0.0f, 1.0f);
  return offsetYmin + (offsetYmax - offsetYmin) * std::clamp(x / h, 0.0f, 1.0f);
}

void SetTransformChangesToObject::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
}

void SetTransformChangesToObject::start() {
  if (_useScreenWidth)
    _length = world().screenWidth();
  else if (_rt)
    _length = _rt->size().x;
}

void SetTransformChangesToObject::update() {
  for (zk::ui::RectTransform* item : _objectList) {
    if (!item) continue;
    if (_changeRot) {
      float x = _useGolbalPosition ? item->position().x : item->anchoredPosition().x;
      zk::Vector3 e = item->localEulerAngles();
      item->setLocalEulerAngles({e.x, e.y, AngleAt(x, _length, _minAngle, _maxAngle)});
    }
    if (_changePos) {
      // Height uses the anchored x even when rotation uses the global one.
      float x = item->anchoredPosition().x;
      item->setAnchoredPosition({x, OffsetYAt(x, _length, _offsetYmin, _offsetYmax)});
    }
  }
}

}  // namespace UI
