#pragma once
// 2D collider components: a shape on a UI object, fixed to the Rigidbody2D on it or above it (below the same
// PhysicsRoot2D), else on a static body of its own. The shape is taken from the object's rect when the collider
// is made (enabled), in canvas units of the object's own space, scaled as the object is.
#include "engine/core/component.h"
#include "engine/physics2d/collider_def.h"
#include "engine/physics2d/physics2d_ids.h"
#include "engine/ui/rect.h"

namespace zk {

class PhysicsRoot2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  // Creation values; change them through the setters once enabled.
  bool isSensor = false;
  physics2d::Material material;
  Vector2 offset;  // canvas units: moves the shape from the middle of the rect

  physics2d::ColliderId id() const { return id_; }
  Rigidbody2D* attachedRigidbody() const { return body_; }
  PhysicsRoot2D* root() const { return root_; }
  // Whether the shape contains a point in world metres (an edge contains none).
  bool overlapPoint(Vector2 worldPoint) const;
  void setSensor(bool sensor);
  void setMaterial(const physics2d::Material& m);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // By the root and the bodies. Null: a static body of its own.
  void attachTo(Rigidbody2D* body);
  void detachFromRoot();

 protected:
  // The shape in the object's own space (canvas units, origin at the pivot) for its rect.
  virtual physics2d::Shape localShape(const ui::Rect& rect) const = 0;

 private:
  void build();
  void tearDown();

  PhysicsRoot2D* root_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  physics2d::ColliderId id_;
  physics2d::BodyId ownBody_;  // a static collider's own body
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0;  // canvas units; 0: half the rect's shorter side

 protected:
  physics2d::Shape localShape(const ui::Rect& rect) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size;  // canvas units; zero: the rect's size

 protected:
  physics2d::Shape localShape(const ui::Rect& rect) const override;
};

// A thin line: a wall or a floor.
class EdgeCollider2D : public Collider2D {
 public:
  Vector2 start, end;  // canvas units in the object's space; both zero: along the rect's longer middle line

 protected:
  physics2d::Shape localShape(const ui::Rect& rect) const override;
};

}  // namespace zk
