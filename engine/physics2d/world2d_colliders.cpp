/*
 * Creates, changes and queries the colliders, each a Box2D fixture plus a record that holds its
 * body slot, owner and original shape. A definition is first turned into a Box2D shape on the
 * stack, and a slot is taken once that has worked. The fixture carries the slot in its user data,
 * which is how contact events and point queries get from a fixture back to a handle. Creating and
 * destroying are refused during a step, since Box2D locks its world then.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/internal/world2d_impl.h"
#include "engine/physics2d/world2d.h"

namespace zk::physics2d {

using internal::BodyRec;
using internal::ColliderRec;
using internal::toB2;

namespace {

// Box2D merges polygon corners closer than half its slop, and an edge shorter than that has no direction.
constexpr float kMinExtent = 2 * b2_linearSlop;

// Fills `out` from the shape, or says why it cannot.
const char* buildShape(const Shape& s, b2CircleShape& circle, b2PolygonShape& box, b2EdgeShape& edge,
                       const b2Shape*& out) {
  // The three shape objects belong to the caller, and `out` is pointed at the one that was filled.
  // A null result means success; otherwise it is the reason for the log.
  auto finite = [](float v) { return std::isfinite(v); };
  switch (s.type) {
    case ShapeType::Circle:
      // The finite checks are needed beside the range check: NaN <= 0 is false, so a NaN radius
      // would pass it.
      if (!finite(s.radius) || !finite(s.center.x) || !finite(s.center.y) || s.radius <= 0)
        return "a circle needs a positive radius";
      circle.m_radius = s.radius;
      circle.m_p = toB2(s.center);
      out = &circle;
      return nullptr;
    case ShapeType::Box:
      if (!finite(s.size.x) || !finite(s.size.y) || !finite(s.center.x) || !finite(s.center.y) || !finite(s.angle) ||
          s.size.x < kMinExtent || s.size.y < kMinExtent)
        return "a box needs both sides of at least 1 cm";
      // SetAsBox takes half sides: a 2 by 1 m box goes in as 1 and 0.5.
      box.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f, toB2(s.center), s.angle);
      out = &box;
      return nullptr;
    case ShapeType::Edge:
      if (!finite(s.start.x) || !finite(s.start.y) || !finite(s.end.x) || !finite(s.end.y) ||
          (s.end - s.start).magnitude() < kMinExtent)
        return "an edge needs two ends at least 1 cm apart";
      // Two-sided, so that it stops bodies from either side whichever end comes first.
      edge.SetTwoSided(toB2(s.start), toB2(s.end));
      out = &edge;
      return nullptr;
  }
  return "unknown shape type";
}

}  // namespace

ColliderId World2D::createCollider(const ColliderDef& def) {
  BodyRec* b = impl_->body(def.body, "createCollider");
  if (!b) return {};
  if (impl_->stepping_) {
    log::get("physics2d")->error("createCollider: called from inside a step; no collider made");
    return {};
  }
  b2CircleShape circle;
  b2PolygonShape box;
  b2EdgeShape edge;
  const b2Shape* shape = nullptr;
  if (const char* why = buildShape(def.shape, circle, box, edge, shape)) {
    log::get("physics2d")->error("createCollider: {}; no collider made", why);
    return {};
  }
  // Comes after the checks, so a refused shape uses up no slot. b stays usable, because this grows
  // the collider table and not the body table.
  uint32_t slot = impl_->allocateCollider();
  b2FixtureDef fd;
  fd.shape = shape;
  fd.friction = std::max(def.material.friction, 0.0f);
  fd.restitution = std::max(def.material.restitution, 0.0f);
  fd.density = std::max(def.material.density, 0.0f);
  fd.isSensor = def.isSensor;
  fd.userData.pointer = slot;
  ColliderRec& c = impl_->colliders_[slot];
  // Box2D copies the shape, so the local one may go out of scope. With a density above 0 it also
  // recomputes the body's mass.
  c.fixture = b->body->CreateFixture(&fd);
  c.body = def.body.index;
  c.owner = def.owner;
  // Kept as given, in the body's own axes, so that shape() need not rebuild it from Box2D's form.
  c.shape = def.shape;
  return impl_->colliderId(slot);
}

void World2D::destroyCollider(ColliderId id) {
  ColliderRec* c = impl_->collider(id, "destroyCollider");
  if (!c) return;
  if (impl_->stepping_) {
    log::get("physics2d")->error("destroyCollider: called from inside a step; kept");
    return;
  }
  // Box2D ends the touching contacts while the slot still names the collider.
  c->fixture->GetBody()->DestroyFixture(c->fixture);
  impl_->freeCollider(id.index);
}

bool World2D::isValid(ColliderId collider) const { return impl_->collider(collider, {}) != nullptr; }

uint64_t World2D::owner(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "owner");
  return c ? c->owner : 0;
}

BodyId World2D::body(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "body");
  // The body's current generation is the right one: destroying a body frees its colliders too, so
  // a live collider never names a reused body slot.
  return c ? impl_->bodyId(c->body) : BodyId{};
}

Shape World2D::shape(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "shape");
  return c ? c->shape : Shape{};
}

bool World2D::isSensor(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "isSensor");
  return c && c->fixture->IsSensor();
}

void World2D::setSensor(ColliderId id, bool sensor) {
  if (ColliderRec* c = impl_->collider(id, "setSensor")) c->fixture->SetSensor(sensor);
}

Material World2D::material(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "material");
  if (!c) return {};
  // Read from the fixture, so negative values given earlier come back as the 0 they were clamped
  // to.
  return {c->fixture->GetFriction(), c->fixture->GetRestitution(), c->fixture->GetDensity()};
}

void World2D::setMaterial(ColliderId id, const Material& m) {
  ColliderRec* c = impl_->collider(id, "setMaterial");
  if (!c) return;
  b2Fixture* f = c->fixture;
  f->SetFriction(std::max(m.friction, 0.0f));
  f->SetRestitution(std::max(m.restitution, 0.0f));
  if (f->GetDensity() != m.density) {
    f->SetDensity(std::max(m.density, 0.0f));
    // SetDensity() does not touch the body's mass by itself.
    f->GetBody()->ResetMassData();
  }
  // Contacts mix the two materials when they are made; those already touching mix again.
  for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
    // The list covers the whole body; contacts of its other colliders keep their values.
    if (e->contact->GetFixtureA() != f && e->contact->GetFixtureB() != f) continue;
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

bool World2D::containsPoint(ColliderId id, Vector2 p) const {
  const ColliderRec* c = impl_->collider(id, "containsPoint");
  return c && c->fixture->TestPoint(toB2(p));
}

// Works in two passes: the tree gives the fixtures whose bounding boxes meet a tiny box around the
// point, then TestPoint() checks the real shape. The output vector is emptied first, so earlier
// contents are lost.
size_t World2D::overlapPoint(Vector2 p, std::vector<ColliderId>& out) const {
  out.clear();
  struct Query final : b2QueryCallback {
    const internal::World2DImpl* impl;
    std::vector<ColliderId>* out;
    b2Vec2 point;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(point)) out->push_back(impl->colliderId(uint32_t(f->GetUserData().pointer)));
      // Returning false would end the query at the first fixture.
      return true;
    }
  } query;
  query.impl = impl_.get();
  query.out = &out;
  query.point = toB2(p);
  b2AABB box;
  box.lowerBound = query.point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = query.point + b2Vec2(b2_epsilon, b2_epsilon);
  impl_->world_.QueryAABB(&query, box);
  // The tree reports in an order that depends on its inner layout; sorting by slot makes it
  // repeatable, so hits in slots 7, 2 and 5 come out as 2, 5, 7.
  std::sort(out.begin(), out.end(), [](ColliderId a, ColliderId b) { return a.index < b.index; });
  return out.size();
}

}  // namespace zk::physics2d
