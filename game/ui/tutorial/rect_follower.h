#pragma once
// Keeps this rect over another one drawn on a different canvas (a tutorial's hole over the button it frees).
// The rect must be anchored and pivoted at the bottom left of its parent.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace zk::ui {
class RectTransform;
}

namespace Tutorial {

class RectFollower : public zk::Component {
 public:
  zk::Ref<zk::Component> target;  // any component on the followed rect's object
  zk::Vector2 padding{0, 0};      // canvas units added around the followed rect

  void lateUpdate() override;
  void follow();
};

}  // namespace Tutorial
