#pragma once
// The physics world of one engine world: it is the game clock's physics stepper, keeps bodies and colliders in
// step with their objects, and delivers contacts to the components after each advance.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/physics_stepper.h"
#include "engine/core/transform.h"
#include "engine/core/world_system.h"
#include "engine/physics/physics_world.h"

namespace zk {

class World;
class Rigidbody;
class Collider;

class PhysicsSystem final : public WorldSystem, public PhysicsStepper {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  physics::PhysicsWorld& physicsWorld() { return physics_; }

  // PhysicsStepper
  Vector3 gravity() const override { return physics_.gravity(); }
  void setGravity(Vector3 g) override { physics_.setGravity(g); }
  void advance(float dt) override;
  void dropPendingForces() override { physics_.clearForces(); }

  // WorldSystem: contacts of the advances of this fixed step go to the components.
  void afterPhysicsStep() override;

  int advances() const { return advances_; }
  // Mesh data shared by every collider that uses it.
  physics::MeshId meshFor(const void* key, const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices);

  // Registration by the components.
  void addBody(Rigidbody* rb);
  void removeBody(Rigidbody* rb);
  void addCollider(Collider* c);
  void removeCollider(Collider* c);
  Collider* colliderByOwner(uint64_t owner) const;
  void setStaticTracking(Collider* c, bool tracked);
  // A body moved its own object (a teleport or rotation through the body): not a move the sync must chase.
  void noteBodyWrite(uint64_t globalStampBefore) {
    if (globalStampBefore == stampAfterSync_) stampAfterSync_ = Transform::globalStamp();
  }

 private:
  void syncBeforeStep();
  void syncAfterStep();
  void deliver(const physics::ContactEvent& e);

  World& world_;
  physics::PhysicsWorld physics_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> staticColliders_;
  std::unordered_map<uint64_t, Collider*> colliders_;
  std::unordered_map<const void*, physics::MeshId> meshes_;
  std::vector<physics::ContactEvent> pending_;
  int advances_ = 0;
  uint64_t stampAfterSync_ = ~0ull;  // the global transform stamp after our own pose writes
};

}  // namespace zk
