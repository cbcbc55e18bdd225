#pragma once
// A sprite drawn over the element's rect, tinted by its colour, optionally only in part (a fill).
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/sprite_registry.h"

namespace zk::ui {

enum class ImageType : uint8_t { Simple, Filled };

class Image : public Graphic {
 public:
  GraphicKind kind() const override { return GraphicKind::Image; }

  SpriteId sprite() const { return sprite_; }
  void setSprite(SpriteId id) { sprite_ = id; }

  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  const ImageFill& fill() const { return fill_; }
  void setFill(const ImageFill& f);
  FillMethod fillMethod() const { return fill_.method; }
  void setFillMethod(FillMethod m) { fill_.method = m; }
  int fillOrigin() const { return fill_.origin; }
  void setFillOrigin(int origin) { fill_.origin = origin; }
  void setFillOrigin(Origin360 o) { fill_.origin = int(o); }
  void setFillOrigin(OriginHorizontal o) { fill_.origin = int(o); }
  void setFillOrigin(OriginVertical o) { fill_.origin = int(o); }
  bool fillClockwise() const { return fill_.clockwise; }
  void setFillClockwise(bool cw) { fill_.clockwise = cw; }
  float fillAmount() const { return fill_.amount; }
  // Clamped to 0..1.
  void setFillAmount(float a);

  // A hit needs at least this alpha at the point (sprite coverage, and 0 where a fill leaves the image
  // undrawn). 0, the default, makes the whole rect hittable.
  float alphaHitThreshold() const { return alphaHitThreshold_; }
  void setAlphaHitThreshold(float t) { alphaHitThreshold_ = t; }

  // The image's own alpha (sprite and fill, not the colour) at uv for a rect of `size` canvas units.
  float shapeAlphaAt(Vector2 uv, Vector2 size) const;

  bool raycastHit(const RaycastPoint& p) const override;

 private:
  SpriteId sprite_ = sprites::kWhite;
  ImageType type_ = ImageType::Simple;
  ImageFill fill_;
  float alphaHitThreshold_ = 0;
};

}  // namespace zk::ui
