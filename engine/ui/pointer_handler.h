#pragma once
// What a component implements to receive the pointer. A press goes to the nearest object, from the hit
// graphic up through its parents, that has an enabled handler; every enabled handler on that object gets it.
// The release goes to the same object; the click follows the release when the pointer is released over that
// same object and no drag began in between.
#include "engine/math/vector3.h"

namespace zk {
class Component;
}

namespace zk::ui {

class Graphic;

struct PointerEvent {
  Vector2 screenPosition;       // window pixels, origin bottom left
  Vector2 canvasPosition;       // canvas units of the canvas that was hit (of the press, on release)
  Vector2 pressScreenPosition;  // where the press began
  Graphic* hit = nullptr;       // the graphic under the pointer; null on a release over nothing
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) {}
  virtual void onPointerUp(const PointerEvent& e) {}
  virtual void onPointerClick(const PointerEvent& e) {}
};

// Registers a handler implemented by component c with c's rect transform until c is destroyed (from awake).
void attachPointerHandler(Component& c, PointerHandler& handler);

}  // namespace zk::ui
