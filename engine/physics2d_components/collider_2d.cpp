/*
 * Turns a UI object's rect into a physics collider below a PhysicsRoot2D, scaled from canvas units
 * to metres. awake() finds the root and the rigidbody, onEnable() builds the collider and
 * onDisable() removes it. With a rigidbody the shape is attached to that body; without one the
 * component makes and owns a static body for it. The shape is computed once in build(), so later
 * changes to the rect or transform have no effect until it is built again.
 */
#include "engine/physics2d_components/collider_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/ui/rect_transform.h"

namespace zk {

using physics2d::Shape;
using physics2d::ShapeType;

namespace {

// Rotation by -angle: from the root's axes into the body's.
Vector2 unrotate(Vector2 v, float angle) {
  // With an angle of 90 degrees, (0, 1) becomes (1, 0).
  float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x + s * v.y, -s * v.x + c * v.y};
}

}  // namespace

void Collider2D::awake() {
  PhysicsRoot2D* root = getComponentInParent<PhysicsRoot2D>();
  if (!root || !gameObject()->transformAs<ui::RectTransform>()) {
    log::get("physics2d")
        ->error("{}: a Collider2D needs a UI object below a PhysicsRoot2D; it touches nothing", gameObject()->name());
    return;
  }
  // Set after the checks, so a non-null root_ also promises that the object has a RectTransform;
  // build() relies on that.
  root_ = root;
  root_->addCollider(this);
  Rigidbody2D* rb = getComponentInParent<Rigidbody2D>();
  // A body that has not woken yet takes this collider over when it does.
  body_ = rb && rb->id() && rb->root() == root_ ? rb : nullptr;
  if (body_) body_->addCollider(this);
}

void Collider2D::onEnable() { build(); }
void Collider2D::onDisable() { tearDown(); }

void Collider2D::onDestroy() {
  // Has to come first: it needs root_ to reach the world.
  tearDown();
  if (body_) body_->removeCollider(this);
  if (root_) root_->removeCollider(this);
  body_ = nullptr;
  root_ = nullptr;
}

void Collider2D::attachTo(Rigidbody2D* body) {
  if (!root_ || body == body_) return;
  // The fixture sits on the old body and cannot change hands, so it is removed here and built anew
  // on the next one. A null body leads to a static body of its own.
  tearDown();
  if (body_) body_->removeCollider(this);
  body_ = body;
  if (body_) body_->addCollider(this);
  if (isActiveAndEnabled()) build();
}

void Collider2D::detachFromRoot() {
  // The handles are dropped without destroying anything in the world. With root_ null, later
  // builds and teardowns do nothing.
  root_ = nullptr;
  body_ = nullptr;
  id_ = {};
  ownBody_ = {};
}

void Collider2D::build() {
  // A set id_ means the collider is built already, so a second call makes no duplicate.
  if (!root_ || id_) return;
  auto& world = root_->physicsWorld();
  auto* rt = gameObject()->transformAs<ui::RectTransform>();
  ui::Affine2 rootFromLocal;
  if (!root_->rootFromLocal(*rt, rootFromLocal)) {
    log::get("physics2d")
        ->error("{}: the collider's object has a zero scale; it touches nothing", gameObject()->name());
    return;
  }
  const float ppm = root_->pixelsPerMetre;
  const float localAngle = std::atan2(rootFromLocal.b, rootFromLocal.a);  // of the object's x axis in the root
  physics2d::BodyId bodyId;
  if (body_) {
    bodyId = body_->id();
  } else {
    physics2d::BodyDef def;
    def.type = physics2d::BodyType::Static;
    // The static body sits at the object's own origin, turned like the object.
    def.position = root_->toWorld(rootFromLocal.apply({0, 0}));
    def.angle = localAngle;
    def.tag = stringId(gameObject()->tag());
    def.owner = instanceId();
    bodyId = ownBody_ = world.createBody(def);
  }
  Vector2 bodyPosition = world.position(bodyId);
  float bodyAngle = world.angle(bodyId);
  // Goes from the object's units to the root's, then to metres, then into the body's axes. At 100
  // units per metre, a point at (300, 200) in the root is (3, 2) m; for a body at (1, 2) turned by
  // 90 degrees the offset (2, 0) becomes (0, -2).
  auto toBody = [&](Vector2 local) { return unrotate(rootFromLocal.apply(local) / ppm - bodyPosition, bodyAngle); };
  Vector2 scale = rootFromLocal.scale();
  Shape local = localShape(rt->rect());
  Shape s = local;
  switch (local.type) {
    case ShapeType::Circle:
      s.center = toBody(local.center + offset);
      // A circle cannot become an ellipse, so it keeps the scaled area: scales 2 and 0.5 leave the
      // radius as it is, 3 and 3 triple it.
      s.radius = local.radius * std::sqrt(std::fabs(rootFromLocal.determinant())) / ppm;
      break;
    case ShapeType::Box:
      s.center = toBody(local.center + offset);
      // A mirrored object has a negative scale, but the sides must stay positive.
      s.size = {local.size.x * std::fabs(scale.x) / ppm, local.size.y * std::fabs(scale.y) / ppm};
      // The angle is relative to the body, whose own rotation is added by Box2D.
      s.angle = local.angle + localAngle - bodyAngle;
      break;
    case ShapeType::Edge:
      s.start = toBody(local.start + offset);
      s.end = toBody(local.end + offset);
      break;
  }
  physics2d::ColliderDef def;
  def.body = bodyId;
  def.shape = s;
  def.material = material;
  def.isSensor = isSensor;
  def.owner = instanceId();
  id_ = world.createCollider(def);
  if (!id_) {
    log::get("physics2d")->error("{}: no collider made for this object's rect", gameObject()->name());
    // Otherwise an empty static body would stay in the world.
    if (ownBody_) world.destroyBody(ownBody_);
    ownBody_ = {};
  }
}

void Collider2D::tearDown() {
  if (!root_) return;
  auto& world = root_->physicsWorld();
  // The collider may have gone already together with its rigidbody's body; the check avoids a log
  // line about a stale handle.
  if (id_ && world.isValid(id_)) world.destroyCollider(id_);
  if (ownBody_) world.destroyBody(ownBody_);
  id_ = {};
  ownBody_ = {};
}

bool Collider2D::overlapPoint(Vector2 worldPoint) const {
  return root_ && id_ && root_->physicsWorld().containsPoint(id_, worldPoint);
}

void Collider2D::setSensor(bool sensor) {
  // Stored in any case, so that the next build uses it even if no collider exists now.
  isSensor = sensor;
  if (root_ && id_) root_->physicsWorld().setSensor(id_, sensor);
}

void Collider2D::setMaterial(const physics2d::Material& m) {
  material = m;
  if (root_ && id_) root_->physicsWorld().setMaterial(id_, m);
}

Shape CircleCollider2D::localShape(const ui::Rect& rect) const {
  // Without a radius, the largest circle that fits: a rect of 80 by 50 gives 25.
  float r = radius > 0 ? radius : 0.5f * std::fmin(rect.width, rect.height);
  return Shape::circle(r, rect.center());
}

Shape BoxCollider2D::localShape(const ui::Rect& rect) const {
  // Both sides must be positive to count; a size of (40, 0) falls back to the whole rect.
  return Shape::box(size.x > 0 && size.y > 0 ? size : rect.size(), rect.center());
}

Shape EdgeCollider2D::localShape(const ui::Rect& rect) const {
  // Four zeros stand for "not set"; the edge is then the rect's middle line along its longer side.
  // A 200 by 20 rect centred on the origin gives (-100, 0) to (100, 0), and a square gets the
  // horizontal line.
  if (start.x != 0 || start.y != 0 || end.x != 0 || end.y != 0) return Shape::edge(start, end);
  Vector2 c = rect.center();
  if (rect.width >= rect.height) return Shape::edge({rect.xMin(), c.y}, {rect.xMax(), c.y});
  return Shape::edge({c.x, rect.yMin()}, {c.x, rect.yMax()});
}

}  // namespace zk
