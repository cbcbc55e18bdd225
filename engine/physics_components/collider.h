#pragma once
// Collider components: a shape on a game object, attached to the rigid body above it, else static.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider_def.h"

namespace zk {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;
  physics::PhysicsMaterial initialMaterial;
  int layer = 0;

  physics::PhysicsMaterial material() const;
  void setMaterial(const physics::PhysicsMaterial& m);
  Rigidbody* attachedRigidbody() const { return body_; }
  physics::ColliderId id() const { return id_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the physics system.
  void attachTo(Rigidbody* body);
  void syncStaticPose();
  uint64_t syncedStamp = 0;

 protected:
  virtual physics::ColliderShape shape(PhysicsSystem& system) = 0;

 private:
  PhysicsSystem* system_ = nullptr;
  physics::ColliderId id_;
  Rigidbody* body_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

 protected:
  physics::ColliderShape shape(PhysicsSystem&) override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  physics::ColliderShape shape(PhysicsSystem&) override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;

 protected:
  physics::ColliderShape shape(PhysicsSystem&) override;
};

// A static triangle mesh; the data is shared between the colliders of every instance of a template.
struct TriangleMeshData {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
};

class MeshCollider : public Collider {
 public:
  std::shared_ptr<const TriangleMeshData> mesh;

 protected:
  physics::ColliderShape shape(PhysicsSystem& system) override;
};

}  // namespace zk
