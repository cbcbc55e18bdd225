#pragma once
// The Bullet side of PhysicsWorld: records behind the handles and the plumbing that keeps Bullet in step.
//
// Bullet objects and what they stand for:
// - a rigid body is one btRigidBody whose shape is its single solid collider's shape when that sits at the
//   centre of mass, otherwise a compound of all its enabled solid colliders (empty without any);
// - a static collider is a static btCollisionObject;
// - a trigger attached to a body is its own btCollisionObject without contact response that follows the body
//   (Bullet cannot switch contact response per child of a compound).
// Every object carries the world in its user pointer, its kind in user index 1 and its slot in user index 2.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/body_def.h"
#include "engine/physics/collider_def.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/raycast_hit.h"

struct btTriangleInfoMap;

namespace zk::physics::internal {

inline constexpr uint32_t kNone = 0xFFFFFFFFu;
// A solid pair counts as touching from this separation on, so resting contacts do not flicker.
inline constexpr float kContactOffset = 0.01f;
// Below these speeds (m/s, rad/s) for a while a body falls asleep.
inline constexpr float kSleepLinear = 0.1f;
inline constexpr float kSleepAngular = 0.1f;

enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct MeshData {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;
  ~MeshData();
};

struct MeshRec {
  uint32_t generation = 0;
  bool alive = false;
  std::shared_ptr<MeshData> data;
};

struct ColliderRec {
  uint32_t generation = 0;
  bool alive = false;
  ColliderShape desc;
  std::unique_ptr<btCollisionShape> ownShape;  // primitive or scaled mesh
  std::shared_ptr<MeshData> mesh;
  btCollisionShape* shape = nullptr;  // what Bullet sees
  uint32_t body = kNone;
  Vector3 position;  // static pose of the collider's object
  Quaternion rotation;
  Vector3 center;  // shape offset from the object (static) or body origin (attached)
  Quaternion localRotation;
  bool trigger = false;
  bool enabled = true;
  bool smoothEdges = true;
  PhysicsMaterial material;
  uint32_t layer = 0;
  uint64_t owner = 0;
  std::unique_ptr<btCollisionObject> object;  // static collider or trigger following its body
  bool inWorld = false;
};

struct BodyRec {
  uint32_t generation = 0;
  bool alive = false;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies are moved through it
  std::unique_ptr<btCompoundShape> compound;
  std::vector<uint32_t> colliders;      // attached, in any state
  std::vector<uint32_t> solidChildren;  // compound child index -> collider slot
  uint32_t directCollider = kNone;      // set when that collider's shape is the body's shape
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool kinematic = false, useGravity = true, enabled = true, ccd = false;
  bool customCom = false;
  bool inWorld = false;
  uint32_t constraints = 0, layer = 0;
  uint64_t owner = 0;
  Vector3 com;             // local centre of mass in use
  Vector3 customComValue;  // used while customCom is set
  Vector3 inertia{1, 1, 1};
  // Waiting for the next step.
  Vector3 deltaV, deltaW, angularImpulse;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  Vector3 preStepVelocity;  // what contacts of the last step report
};

// What the pair filter and the contact tracker need to know about a Bullet object.
struct ObjectInfo {
  uint32_t body = kNone;
  uint32_t collider = kNone;  // kNone for a body object
  bool dynamic = false;       // a dynamic (non-kinematic) body's solid shapes
  bool trigger = false;
  uint32_t layer = 0;
};

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();

  // --- lookups; the `op` names the failing call in the log ---
  BodyRec* body(BodyId id, std::string_view op);
  const BodyRec* body(BodyId id, std::string_view op) const;
  ColliderRec* collider(ColliderId id, std::string_view op);
  const ColliderRec* collider(ColliderId id, std::string_view op) const;
  BodyId bodyId(uint32_t slot) const { return {slot, bodies_[slot].generation}; }
  ColliderId colliderId(uint32_t slot) const { return {slot, colliders_[slot].generation}; }
  bool owns(const btCollisionObject* obj) const { return obj && obj->getUserPointer() == this; }
  ObjectInfo info(const btCollisionObject* obj) const;
  // Collider behind a contact or hit on obj; index is the compound child index.
  uint32_t colliderAt(const btCollisionObject* obj, int index) const;
  // True when colliderAt depends on the index (a body made of several shapes).
  bool isCompound(const btCollisionObject* obj) const {
    return obj->getUserIndex() == kBodyObject && bodies_[uint32_t(obj->getUserIndex2())].directCollider == kNone;
  }
  bool layersCollide(uint32_t a, uint32_t b) const { return (layerMask_[a & 31] >> (b & 31)) & 1u; }
  bool passesQuery(const btCollisionObject* obj, const QueryFilter& filter) const;

  // --- bodies ---
  uint32_t allocateBody();
  void freeBody(uint32_t slot);
  Vector3 originPosition(const BodyRec& b) const;
  Quaternion originRotation(const BodyRec& b) const;
  btTransform comTransform(const BodyRec& b, Vector3 position, Quaternion rotation) const;
  // Teleports; keeps velocities.
  void setOrigin(BodyRec& b, Vector3 position, Quaternion rotation);
  void addBodyToWorld(BodyRec& b);
  void removeBodyFromWorld(BodyRec& b);
  // Recomputes shape, centre of mass and inertia from the attached colliders.
  void rebuildBody(uint32_t slot);
  // Mass, inertia, kinematic flags, gravity and freeze factors onto the Bullet body.
  void applyMassAndFlags(BodyRec& b);
  void applyGravity(BodyRec& b);
  void applyFreeze(BodyRec& b);
  void syncFollowers(const BodyRec& b, const btTransform& comFrame);
  void clearPending(BodyRec& b);

  // --- colliders ---
  uint32_t allocateCollider();
  void freeCollider(uint32_t slot);
  bool buildShape(ColliderRec& c, const ColliderShape& desc);
  btTransform colliderWorldTransform(const ColliderRec& c) const;
  // Takes the collider out of Bullet and off its body's list / puts it back as its fields say.
  void uninstallCollider(uint32_t slot);
  void installCollider(uint32_t slot);
  // Runs change() between uninstall and install, then rebuilds the bodies it left and joined.
  template <class F>
  void reshapeCollider(uint32_t slot, F&& change) {
    ColliderRec& c = colliders_[slot];
    uint32_t oldBody = c.trigger ? kNone : c.body;  // triggers are not part of a body's shape
    uninstallCollider(slot);
    change(c);
    installCollider(slot);
    uint32_t newBody = c.trigger ? kNone : c.body;
    if (oldBody != kNone) rebuildBody(oldBody);
    if (newBody != kNone && newBody != oldBody) rebuildBody(newBody);
  }
  void detachToStatic(uint32_t slot);
  // Friction and restitution of obj and of the contact points it already has.
  void applyMaterial(btCollisionObject* obj);
  void updateBodyMaterial(BodyRec& b);
  const PhysicsMaterial& materialAt(const btCollisionObject* obj, int index) const;
  void makeColliderObject(uint32_t slot);
  void addColliderObject(ColliderRec& c);
  void removeColliderObject(ColliderRec& c);

  // --- meshes ---
  std::shared_ptr<MeshData> mesh(MeshId id, std::string_view op) const;

  // Re-adds every object so that the pair filter judges all pairs again.
  void refilterAll();
  void step(float dt);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  ContactTracker tracker_;
  Vector3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMask_;
  // Deques keep records in place while others are added.
  std::deque<BodyRec> bodies_;
  std::vector<uint32_t> freeBodies_;
  size_t liveBodies_ = 0;
  std::deque<ColliderRec> colliders_;
  std::vector<uint32_t> freeColliders_;
  size_t liveColliders_ = 0;
  std::deque<MeshRec> meshes_;
  std::vector<uint32_t> freeMeshes_;
};

}  // namespace zk::physics::internal
