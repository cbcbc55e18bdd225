#pragma once
// Base of everything a canvas draws (images, labels). Drawn when the component is enabled and its object is
// active; hit by the pointer when it is also a raycast target and no opacity group above blocks raycasts.
// Subclasses that override awake() must call Graphic::awake(), which registers the graphic with its rect.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/rect.h"

namespace zk::ui {

class RectTransform;

enum class GraphicKind : uint8_t { Image, Label, Texture };

struct RaycastPoint {
  Vector2 canvas;  // canvas units
  Vector2 local;   // in the element's own space (pivot at the origin)
  Vector2 uv;      // fractions of the rect, (0, 0) bottom left
  Rect rect;       // the element's rect in its own space
};

class Graphic : public Component {
 public:
  virtual GraphicKind kind() const = 0;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Alpha alone; the colour is kept.
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Multiplies the colour when drawn; driven by a button or toggle that targets this graphic.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const { return rt_; }

  // Called for a point inside the rect: whether it counts as a hit. Images test sprite alpha here;
  // subclasses may cut holes of their own.
  virtual bool raycastHit(const RaycastPoint& p) const { return true; }

  void awake() override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  RectTransform* rt_ = nullptr;
};

}  // namespace zk::ui
