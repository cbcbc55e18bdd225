/*
 * Answers pointer hits on an image from its alpha at the point, testing the fill before the
 * sprite's shape, and clamps the fill amount as it is set.
 */
#include "engine/ui/image.h"

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_system.h"

namespace zk::ui {

void Image::setFill(const ImageFill& f) {
  fill_ = f;
  fill_.amount = mathf::clamp01(f.amount);
}

void Image::setFillAmount(float a) { fill_.amount = mathf::clamp01(a); }

float Image::shapeAlphaAt(Vector2 uv, Vector2 size) const {
  if (type_ == ImageType::Filled && !fill_.covers(uv)) return 0;
  if (sprite_ == sprites::kWhite) return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1 ? 1.0f : 0.0f;
  return world().system<CanvasSystem>().sprites().shape(sprite_).alphaAt(uv, size);
}

bool Image::raycastHit(const RaycastPoint& p) const {
  // Even points of alpha 0 hit here, without a sprite lookup.
  if (alphaHitThreshold_ <= 0) return true;
  return shapeAlphaAt(p.uv, p.rect.size()) >= alphaHitThreshold_;
}

}  // namespace zk::ui
