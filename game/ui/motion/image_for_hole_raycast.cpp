/*
 * Gathers the hole markers once, then rejects a touch point that an active hole contains and
 * leaves the rest to Image.
 */
#include "game/ui/motion/image_for_hole_raycast.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace UI {

bool ImageHole::Accepts(zk::Vector2 canvasPoint) const {
  auto* rt = gameObject()->transformAs<zk::ui::RectTransform>();
  return rt && gameObject()->activeInHierarchy() && rt->containsCanvasPoint(canvasPoint);
}

void ImageForHoleRaycast::awake() {
  Image::awake();
  // The list is filled only here, so a hole added as a child later is not seen.
  std::vector<ImageHole*> found;
  gameObject()->getComponentsInChildren(found, true);
  for (ImageHole* h : found) _holes.emplace_back(h);
}

bool ImageForHoleRaycast::raycastHit(const zk::ui::RaycastPoint& p) const {
  for (const zk::Ref<ImageHole>& h : _holes)
    if (h && h->Accepts(p.canvas)) return false;
  return Image::raycastHit(p);
}

}  // namespace UI
