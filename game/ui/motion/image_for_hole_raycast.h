#pragma once
// An image that catches touches everywhere except through its holes: child rects marked with ImageHole (a
// tutorial's shade, say, that lets the player press only the highlighted button below it).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace UI {

// Marks a child rect of an ImageForHoleRaycast as a hole; an inactive hole lets nothing through.
class ImageHole : public zk::Component {
 public:
  bool Accepts(zk::Vector2 canvasPoint) const;
};

class ImageForHoleRaycast : public zk::ui::Image {
 public:
  void awake() override;
  bool raycastHit(const zk::ui::RaycastPoint& p) const override;
  size_t HoleCount() const { return _holes.size(); }

 private:
  std::vector<zk::Ref<ImageHole>> _holes;
};

}  // namespace UI
