/*
 * Compares the screen size with the cached one each frame and, only when it differs, samples the
 * curve at width / height and writes the result as the object's y.
 */
#include "game/ui/motion/aspect_curve_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace UI {

void AspectCurveChanger::awake() {
  _transform = &transform();
  _rt = gameObject()->transformAs<zk::ui::RectTransform>();
}

void AspectCurveChanger::update() {
  float w = world().screenWidth(), h = world().screenHeight();
  if (w == cachedWidth && h == cachedHeight) return;
  cachedWidth = w;
  cachedHeight = h;
  UpdatePosition();
}

void AspectCurveChanger::UpdatePosition() {
  if (cachedHeight <= 0) return;
  float y = aspectConfig.evaluate(cachedWidth / cachedHeight);
  // With no RectTransform, AnchoredPosY also falls through to the local position.
  if (currentMode == Mode::AnchoredPosY && _rt) {
    _rt->setAnchoredPositionY(y);
  } else {
    zk::Vector3 p = _transform->localPosition();
    _transform->setLocalPosition({p.x, y, p.z});
  }
}

}  // namespace UI
