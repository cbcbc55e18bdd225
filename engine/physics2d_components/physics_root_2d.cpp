#include "engine/physics2d_components/physics_root_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/contact_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/ui/rect_transform.h"

namespace zk {

PhysicsRoot2D::PhysicsRoot2D() {
  // Room for a busy step, so that steady steps do not allocate.
  delivering_.reserve(64);
  hits_.reserve(16);
}

int PhysicsRoot2D::advance(float frameDelta) {
  if (!(frameDelta > 0) || !(fixedStep > 0)) return 0;
  accumulator_ += frameDelta;
  int steps = 0;
  // The tolerance keeps a frame of exactly one step from running none or two when the sums round.
  while (accumulator_ >= double(fixedStep) - 1e-7 && steps < maxStepsPerAdvance) {
    step(fixedStep);
    accumulator_ -= fixedStep;
    steps++;
  }
  if (accumulator_ >= fixedStep) accumulator_ = 0;
  return steps;
}

void PhysicsRoot2D::step(float dt) {
  if (stepping_) {
    log::get("physics2d")->error("{}: step called from a contact handler; not stepped", gameObject()->name());
    return;
  }
  stepping_ = true;
  world_.step(dt);
  for (Rigidbody2D* rb : bodies_)
    if (rb->isActiveAndEnabled()) rb->followBody();
  // Handlers may destroy objects (whose colliders then report ends into the next step) or add bodies; each
  // event looks its colliders up again.
  delivering_.assign(world_.events().begin(), world_.events().end());
  for (const physics2d::ContactEvent& e : delivering_) deliver(e);
  stepping_ = false;
}

bool PhysicsRoot2D::rootFromLocal(const ui::RectTransform& element, ui::Affine2& out) const {
  // Only the chain between the element and the root counts, so the root may sit anywhere on screen.
  ui::Affine2 m;
  const Transform* rootTransform = &transform();
  for (const Transform* t = &element; t != rootTransform; t = t->parent()) {
    auto* rt = dynamic_cast<const ui::RectTransform*>(t);
    if (!rt) return false;  // not below the root, or a plain transform on the way
    m = rt->localAffine() * m;
  }
  if (std::fabs(m.determinant()) < 1e-12f) return false;
  out = m;
  return true;
}

Collider2D* PhysicsRoot2D::overlapPoint(Vector2 worldPoint) {
  world_.overlapPoint(worldPoint, hits_);
  for (physics2d::ColliderId id : hits_)
    if (Collider2D* c = colliderByOwner(world_.owner(id))) return c;
  return nullptr;
}

void PhysicsRoot2D::addBody(Rigidbody2D* body) { bodies_.push_back(body); }
void PhysicsRoot2D::removeBody(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsRoot2D::addCollider(Collider2D* collider) { colliders_[collider->instanceId()] = collider; }
void PhysicsRoot2D::removeCollider(Collider2D* collider) { colliders_.erase(collider->instanceId()); }

Collider2D* PhysicsRoot2D::colliderByOwner(uint64_t owner) const {
  auto it = colliders_.find(owner);
  return it == colliders_.end() ? nullptr : it->second;
}

void PhysicsRoot2D::onDestroy() {
  // The world goes with this component: the components below must not reach it afterwards.
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) rb->detachFromRoot();
  for (auto& [owner, c] : std::unordered_map<uint64_t, Collider2D*>(colliders_)) c->detachFromRoot();
  bodies_.clear();
  colliders_.clear();
}

void PhysicsRoot2D::deliver(const physics2d::ContactEvent& e) {
  Collider2D* a = colliderByOwner(e.ownerA);
  Collider2D* b = colliderByOwner(e.ownerB);
  if (!a || !b) return;
  auto notify = [&](Collider2D* self, Collider2D* other, bool selfIsA) {
    auto bodyObject = [](Collider2D* c) {
      return c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : c->gameObject();
    };
    GameObject* target = bodyObject(self);
    if (!target || !target->isAlive()) return;
    Contact2D c;
    c.phase = e.phase;
    c.collider = self;
    c.otherCollider = other;
    c.otherRigidbody = other->attachedRigidbody();
    c.other = bodyObject(other);
    c.otherTag = c.other->tag();
    c.sensor = e.sensor;
    c.point = e.point;
    c.normal = selfIsA ? e.normal : -e.normal;
    Ref<GameObject> targetRef(target);
    Ref<Collider2D> selfRef(self), otherRef(other);
    // A handler may destroy later components of the target, or either side, at once: walk by index and look
    // again after every call.
    for (size_t i = 0; targetRef && selfRef && otherRef && i < target->components().size(); i++) {
      Component* comp = target->components()[i].get();
      auto* handler = dynamic_cast<ContactHandler2D*>(comp);
      if (!handler || !comp->isActiveAndEnabled()) continue;
      switch (e.phase) {
        case physics2d::ContactPhase::Begin:
          handler->onContactBegin2D(c);
          break;
        case physics2d::ContactPhase::Stay:
          handler->onContactStay2D(c);
          break;
        case physics2d::ContactPhase::End:
          handler->onContactEnd2D(c);
          break;
      }
    }
  };
  Ref<Collider2D> aRef(a), bRef(b);
  notify(a, b, true);
  if (aRef && bRef) notify(b, a, false);
}

}  // namespace zk
