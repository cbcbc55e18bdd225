#include "engine/physics_components/physics_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/collision.h"
#include "engine/physics_components/rigidbody.h"

namespace zk {

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
  world_.setPhysics(this);
  bodies_.reserve(64);
  staticColliders_.reserve(512);
  pending_.reserve(64);
}

PhysicsSystem::~PhysicsSystem() {
  if (&world_.physics() == this) world_.setPhysics(nullptr);
}

void PhysicsSystem::addBody(Rigidbody* rb) {
  bodies_.push_back(rb);
  profiling::structuralChanges++;
}
void PhysicsSystem::removeBody(Rigidbody* rb) {
  std::erase(bodies_, rb);
  profiling::structuralChanges++;
}

void PhysicsSystem::addCollider(Collider* c) {
  if (colliders_.emplace(c->instanceId(), c).second) profiling::structuralChanges++;
  if (!c->attachedRigidbody() && c->isActiveAndEnabled() &&
      std::find(staticColliders_.begin(), staticColliders_.end(), c) == staticColliders_.end())
    staticColliders_.push_back(c);
}

void PhysicsSystem::removeCollider(Collider* c) {
  if (colliders_.erase(c->instanceId())) profiling::structuralChanges++;
  std::erase(staticColliders_, c);
}

void PhysicsSystem::setStaticTracking(Collider* c, bool tracked) {
  std::erase(staticColliders_, c);
  if (tracked && !c->attachedRigidbody()) staticColliders_.push_back(c);
}

Collider* PhysicsSystem::colliderByOwner(uint64_t owner) const {
  auto it = colliders_.find(owner);
  return it == colliders_.end() ? nullptr : it->second;
}

physics::MeshId PhysicsSystem::meshFor(const void* key, const std::vector<Vector3>& vertices,
                                       const std::vector<uint32_t>& indices) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  physics::MeshId id = physics_.createMesh(vertices, indices);
  meshes_[key] = id;
  return id;
}

void PhysicsSystem::syncBeforeStep() {
  // Nothing moved since our own last write-back: nothing to sync.
  if (Transform::globalStamp() == stampAfterSync_) return;
  // Static colliders follow their objects (blocks placed by the generators); only moved ones are touched.
  for (Collider* c : staticColliders_) {
    uint64_t s = c->transform().hierarchyStamp();
    if (s != c->syncedStamp) c->syncStaticPose();
  }
  // A body whose object was moved by game code since the last write-back is teleported there.
  for (Rigidbody* rb : bodies_) {
    if (!rb->isActiveAndEnabled()) continue;
    uint64_t s = rb->transform().hierarchyStamp();
    if (s != rb->syncedStamp) {
      physics_.setPosition(rb->id(), rb->transform().position());
      physics_.setRotation(rb->id(), rb->transform().rotation());
      rb->syncedStamp = s;
    }
  }
}

void PhysicsSystem::syncAfterStep() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->isActiveAndEnabled()) continue;
    Transform& t = rb->transform();
    t.setPosition(physics_.position(rb->id()));
    t.setRotation(physics_.rotation(rb->id()));
    rb->syncedStamp = t.hierarchyStamp();
  }
  stampAfterSync_ = Transform::globalStamp();
}

void PhysicsSystem::advance(float dt) {
  syncBeforeStep();
  {
    profiling::Scope scope(profiling::physicsStep);
    physics_.step(dt);
  }
  advances_++;
  syncAfterStep();
  const auto& events = physics_.events();
  for (const auto& e : events) pending_.push_back(e);
}

void PhysicsSystem::afterPhysicsStep() {
  if (pending_.empty()) return;
  // Handlers may destroy objects or add bodies; they look colliders up again for every event.
  for (size_t i = 0; i < pending_.size(); i++) deliver(pending_[i]);
  pending_.clear();
}

void PhysicsSystem::deliver(const physics::ContactEvent& e) {
  Collider* a = colliderByOwner(e.ownerA);
  Collider* b = colliderByOwner(e.ownerB);
  if (!a || !b) return;
  // Each side hears about the other; the body's object gets the call (or the collider's own object). A
  // handler may destroy either side at once: everything is checked through weak handles after each call.
  auto notify = [&](Collider* self, Collider* other, bool selfIsA) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* target = self->attachedRigidbody() ? self->attachedRigidbody()->gameObject() : self->gameObject();
    if (!target || !target->isAlive()) return;
    Ref<GameObject> targetRef(target);
    // The handler that runs may destroy later components of the target at once: walk by index, look each up
    // again, and stop when the target goes.
    auto each = [&](auto&& call) {
      for (size_t i = 0; targetRef && i < target->components().size(); i++) {
        Component* comp = target->components()[i].get();
        if (!comp->isActiveAndEnabled() || !otherRef) continue;
        call(*comp);
      }
    };
    if (e.kind == physics::ContactKind::Trigger) {
      each([&](Component& comp) {
        switch (e.phase) {
          case physics::ContactPhase::Enter:
            comp.onTriggerEnter(*other);
            break;
          case physics::ContactPhase::Stay:
            comp.onTriggerStay(*other);
            break;
          case physics::ContactPhase::Exit:
            comp.onTriggerExit(*other);
            break;
        }
      });
      return;
    }
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    c.contactCount = int(std::min<size_t>(e.contacts.size(), c.contacts.size()));
    for (int i = 0; i < c.contactCount; i++) c.contacts[size_t(i)] = e.contacts[size_t(i)];
    each([&](Component& comp) {
      if (!selfRef) return;
      switch (e.phase) {
        case physics::ContactPhase::Enter:
          comp.onCollisionEnter(c);
          break;
        case physics::ContactPhase::Stay:
          comp.onCollisionStay(c);
          break;
        case physics::ContactPhase::Exit:
          comp.onCollisionExit(c);
          break;
      }
    });
  };
  Ref<Collider> aRef(a), bRef(b);
  notify(a, b, true);
  if (aRef && bRef) notify(b, a, false);
}

}  // namespace zk
