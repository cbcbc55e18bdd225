#pragma once
// A 3D physics world stepped by hand: rigid bodies, colliders, contacts and scene queries.
//
// The world never advances by itself: step(dt) advances exactly dt. Forces added between steps are applied by
// the next step and then cleared; clearForces() drops them without stepping (a paused game clock).
// Contacts are gathered during a step and read afterwards through events(). Everything is reached through
// handles; a stale or null handle is logged and answered with a default value, never a crash.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/body_def.h"
#include "engine/physics/collider_def.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/raycast_hit.h"

namespace zk::physics {

namespace internal {
class WorldImpl;
}

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World ---
  Vector3 gravity() const;  // default (0, -9.81, 0)
  void setGravity(Vector3 g);
  // Advances exactly dt seconds (dt > 0), then fills events().
  void step(float dt);
  // Drops the forces, torques and impulses added since the last step.
  void clearForces();
  // Contact enter/stay/exit of the last step, plus exits caused by colliders removed since the step before it.
  const std::vector<ContactEvent>& events() const;
  // Layer pairs that do not interact (both ways); all pairs interact by default. Layers are 0..31.
  void setLayersCollide(uint32_t layerA, uint32_t layerB, bool collide);
  bool layersCollide(uint32_t layerA, uint32_t layerB) const;
  size_t bodyCount() const;
  size_t colliderCount() const;

  // --- Triangle meshes (shared by any number of static mesh colliders) ---
  // Three indices per triangle. Returns null for empty or out-of-range data.
  MeshId createMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices);
  // The mesh stays alive while colliders use it.
  void destroyMesh(MeshId mesh);

  // --- Rigid bodies ---
  BodyId createBody(const BodyDef& def);
  // Removes the body at once. Its colliders stay, as static colliders at the body's last pose.
  void destroyBody(BodyId body);
  bool isValid(BodyId body) const;
  uint64_t owner(BodyId body) const;
  void setOwner(BodyId body, uint64_t owner);
  // A disabled body and its colliders leave the simulation until enabled again.
  void setEnabled(BodyId body, bool enabled);
  bool isEnabled(BodyId body) const;

  // Pose of the body's origin. Setting it teleports (no sweep, wakes the body).
  Vector3 position(BodyId body) const;
  Quaternion rotation(BodyId body) const;
  void setPosition(BodyId body, Vector3 position);
  void setRotation(BodyId body, Quaternion rotation);
  // Kinematic moves: the body reaches the target during the next step, pushing what it meets.
  // On a dynamic body the target is taken as a teleport at the start of the next step.
  void movePosition(BodyId body, Vector3 position);
  void moveRotation(BodyId body, Quaternion rotation);

  // Velocities in world space; angular in radians per second. Setting wakes the body; frozen axes stay zero.
  Vector3 velocity(BodyId body) const;
  void setVelocity(BodyId body, Vector3 velocity);
  Vector3 angularVelocity(BodyId body) const;
  void setAngularVelocity(BodyId body, Vector3 angularVelocity);
  // Velocity of a world point moving with the body.
  Vector3 pointVelocity(BodyId body, Vector3 worldPoint) const;

  // Accumulated until the next step (or clearForces). Each wakes the body; a kinematic body ignores them.
  void addForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);
  // Also adds the torque (point - world centre of mass) x force.
  void addForceAtPosition(BodyId body, Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(BodyId body, Vector3 torque, ForceMode mode = ForceMode::Force);
  // Continuous force and torque waiting for the next step (not counting gravity, impulses or velocity changes).
  Vector3 accumulatedForce(BodyId body) const;
  Vector3 accumulatedTorque(BodyId body) const;

  float mass(BodyId body) const;
  void setMass(BodyId body, float mass);  // > 0
  float drag(BodyId body) const;
  void setDrag(BodyId body, float drag);  // >= 0
  float angularDrag(BodyId body) const;
  void setAngularDrag(BodyId body, float angularDrag);  // >= 0

  bool isKinematic(BodyId body) const;
  // Switching either way zeroes the velocities and drops pending forces.
  void setKinematic(BodyId body, bool kinematic);
  bool useGravity(BodyId body) const;
  void setUseGravity(BodyId body, bool useGravity);
  uint32_t constraints(BodyId body) const;
  void setConstraints(BodyId body, uint32_t freezeFlags);
  void setContinuousCollision(BodyId body, bool enabled);
  void setLayer(BodyId body, uint32_t layer);

  // Centre of mass relative to the body's origin, in body axes. Automatic (the volume-weighted centre of the
  // solid colliders) until set; reset goes back to automatic.
  Vector3 centerOfMass(BodyId body) const;
  void setCenterOfMass(BodyId body, Vector3 localCenter);
  void resetCenterOfMass(BodyId body);
  Vector3 worldCenterOfMass(BodyId body) const;
  // Diagonal inertia about the centre of mass, in body axes.
  Vector3 inertiaTensor(BodyId body) const;

  bool isSleeping(BodyId body) const;
  void sleep(BodyId body);
  void wakeUp(BodyId body);

  // --- Colliders ---
  ColliderId createCollider(const ColliderDef& def);
  void destroyCollider(ColliderId collider);
  bool isValid(ColliderId collider) const;
  uint64_t owner(ColliderId collider) const;
  void setOwner(ColliderId collider, uint64_t owner);
  BodyId body(ColliderId collider) const;
  // Attaches to a body (null: becomes static at its current world pose). Mesh colliders cannot attach.
  void setBody(ColliderId collider, BodyId body);
  void setEnabled(ColliderId collider, bool enabled);
  bool isEnabled(ColliderId collider) const;
  bool isTrigger(ColliderId collider) const;
  void setTrigger(ColliderId collider, bool isTrigger);
  void setShape(ColliderId collider, const ColliderShape& shape);
  ColliderShape shape(ColliderId collider) const;
  // Takes effect for contacts already touching too.
  PhysicsMaterial material(ColliderId collider) const;
  void setMaterial(ColliderId collider, const PhysicsMaterial& material);
  void setLayer(ColliderId collider, uint32_t layer);
  // World pose of a static collider's object (the shape sits at center / localRotation from it).
  void setPose(ColliderId collider, Vector3 position, Quaternion rotation);
  void setLocalPose(ColliderId collider, Vector3 center, Quaternion localRotation);
  // Current world pose of the shape itself.
  Vector3 worldPosition(ColliderId collider) const;
  Quaternion worldRotation(ColliderId collider) const;

  // --- Queries (see the current poses; no step needed) ---
  // Closest hit along the ray within maxDistance; direction need not be unit length.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const QueryFilter& filter = {}) const;
  // Closest hit of a sphere swept along the ray. Shapes the sphere overlaps at its start are not reported.
  std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                       const QueryFilter& filter = {}) const;

 private:
  std::unique_ptr<internal::WorldImpl> impl_;
};

}  // namespace zk::physics
