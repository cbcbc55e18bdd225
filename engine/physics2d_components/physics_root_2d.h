#pragma once
// The UI object that hosts a 2D physics world: the Rigidbody2D and Collider2D components below it live in that
// world, and their objects follow their bodies. A drop board is a canvas (or a panel in one) with this component
// on its root; its pins, walls and ball are images with colliders.
//
// Frame: the world's origin is this object's pivot and its axes are this object's, so the board may move or
// turn on screen without disturbing the simulation. World units are metres, at pixelsPerMetre canvas units to
// the metre (see World2D for why a board is not simulated in canvas units). The layout below the root should
// not depend on the window size: bodies are placed from their rects once, when they are made. Add this
// component before the ones below it: they look for it when they wake.
//
// Stepping: nothing steps the world but its owner. advance(frameDelta) runs fixed steps of fixedStep from an
// accumulator (the mini-game calls it once a frame, in whatever clock it keeps), step(dt) runs one. After each
// step the objects of movable bodies are moved to their bodies, then the contacts of that step are delivered
// to ContactHandler2D components. The game clock's scale and the 3D world's fixed step play no part. Step from
// inside the engine's frame (an update): a handler may destroy objects at once, and only inside a frame is
// their memory kept until the frame ends.
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics2d/world2d.h"
#include "engine/ui/affine2.h"

namespace zk {

namespace ui {
class RectTransform;
}
class Rigidbody2D;
class Collider2D;

class PhysicsRoot2D : public Component {
 public:
  PhysicsRoot2D();

  float pixelsPerMetre = 100;  // set before any body or collider below is made
  float fixedStep = 1.0f / 60.0f;
  int maxStepsPerAdvance = 8;  // after a long stall the backlog is dropped rather than simulated in one frame

  physics2d::World2D& physicsWorld() { return world_; }
  const physics2d::World2D& physicsWorld() const { return world_; }

  // Adds frameDelta to the accumulator and runs the fixed steps it holds. Returns how many ran.
  int advance(float frameDelta);
  // One step of exactly dt.
  void step(float dt);
  void resetAccumulator() { accumulator_ = 0; }

  // The root's own rect space (canvas units, origin at its pivot) to world metres and back.
  Vector2 toWorld(Vector2 rootLocal) const { return rootLocal / pixelsPerMetre; }
  Vector2 toRootLocal(Vector2 world) const { return world * pixelsPerMetre; }
  // An element's local space (origin at its pivot) to the root's space; false when the element is not below the
  // root or the map is degenerate.
  bool rootFromLocal(const ui::RectTransform& element, ui::Affine2& out) const;

  // The enabled collider with the lowest slot that contains the point (world metres), or null.
  Collider2D* overlapPoint(Vector2 worldPoint);

  // Registration by the components below.
  void addBody(Rigidbody2D* body);
  void removeBody(Rigidbody2D* body);
  void addCollider(Collider2D* collider);
  void removeCollider(Collider2D* collider);
  Collider2D* colliderByOwner(uint64_t owner) const;

  void onDestroy() override;

 private:
  void deliver(const physics2d::ContactEvent& e);

  physics2d::World2D world_;
  std::vector<Rigidbody2D*> bodies_;
  std::unordered_map<uint64_t, Collider2D*> colliders_;
  std::vector<physics2d::ContactEvent> delivering_;
  std::vector<physics2d::ColliderId> hits_;
  double accumulator_ = 0;
  bool stepping_ = false;
};

}  // namespace zk
