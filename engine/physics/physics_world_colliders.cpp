// PhysicsWorld: colliders and the triangle meshes they share.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace zk::physics {

using internal::BodyRec;
using internal::ColliderRec;
using internal::isFinite;
using internal::kNone;
using internal::toBt;
using internal::toZk;

namespace {

// Creates, edits and destroys colliders and the triangle meshes they share, keeping each record in
// impl_ in step with the Bullet objects built from it. Handles are resolved to records first, and
// a call whose handle fails ends early with a default answer. Static colliders and triggers can be
// updated through their own Bullet object, while a solid collider on a body acts through that
// body, which is rebuilt when its pose changes. Edits to shape, body, trigger state or enabling go
// through reshapeCollider. New input is checked before a record is touched.
void warn(std::string_view op, std::string_view what) { log::get("physics")->warn("{}: {}", op, what); }

// Bodies resting on a static collider must notice when it moves away.
void wakeTouching(internal::WorldImpl& w, const btCollisionObject* obj) {
  // Scans every manifold of the dispatcher, so the cost grows with all pairs in the world and not
  // just those of obj.
  auto* dispatcher = w.dispatcher_.get();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    // obj may be on either side of the pair; a pair without it gives null and is skipped.
    const btCollisionObject* other = m->getBody0() == obj   ? m->getBody1()
                                     : m->getBody1() == obj ? m->getBody0()
                                                            : nullptr;
    // A sleeping body is not simulated, so without this it would hang in the air where its support
    // used to be. Bullet's activate() leaves static and kinematic objects alone unless forced.
    if (other) const_cast<btCollisionObject*>(other)->activate();
  }
}

}  // namespace

// --- Meshes ---

MeshId PhysicsWorld::createMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices) {
  // Seven indices are refused here; six make two triangles.
  if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) {
    warn("createMesh", "needs vertices and a multiple of three indices");
    return {};
  }
  // Bullet follows indices without a bounds check, so this must pass first. With 4 vertices only 0
  // to 3 are accepted.
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      warn("createMesh", "index out of range");
      return {};
    }
  }
  for (Vector3 v : vertices) {
    if (!isFinite(v)) {
      warn("createMesh", "vertex is not finite");
      return {};
    }
  }
  // Shared ownership lets colliders outlive the mesh's slot in meshes_.
  auto data = std::make_shared<internal::MeshData>();
  data->vertices.reserve(vertices.size() * 3);
  for (Vector3 v : vertices) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
  data->indices.assign(indices.begin(), indices.end());
  // Bullet copies none of the geometry: this descriptor points into the two vectors of data, so
  // they must not be resized or freed while the shape exists.
  btIndexedMesh part;
  part.m_numTriangles = int(indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  // Strides are in bytes: 12 for three indices, and likewise 12 for three packed floats below.
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = int(vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  data->array = std::make_unique<btTriangleIndexVertexArray>();
  data->array->addIndexedMesh(part, PHY_INTEGER);
  // The two flags ask for quantized bounds and for the tree to be built now. The shape keeps a
  // pointer to the array, which is why both live in the same MeshData.
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
  // Neighbour data for smoothing contact normals at inner edges.
  data->edgeInfo = std::make_unique<btTriangleInfoMap>();
  // Needs the finished tree, since it searches the shape for neighbouring triangles. It also
  // stores the map's pointer in the shape, so edgeInfo must live as long as the shape.
  btGenerateInternalEdgeInfo(data->shape.get(), data->edgeInfo.get());

  uint32_t slot;
  if (!impl_->freeMeshes_.empty()) {
    slot = impl_->freeMeshes_.back();
    impl_->freeMeshes_.pop_back();
  } else {
    slot = uint32_t(impl_->meshes_.size());
    impl_->meshes_.emplace_back();
  }
  internal::MeshRec& m = impl_->meshes_[slot];
  // A new generation makes old handles to a reused slot stale. Zero is skipped on wrap-around, so
  // a live mesh never carries it.
  m.generation = m.generation + 1 == 0 ? 1 : m.generation + 1;
  m.alive = true;
  m.data = std::move(data);
  return {slot, m.generation};
}

void PhysicsWorld::destroyMesh(MeshId id) {
  // A second destroy with the same handle stops here, so the slot cannot enter the free list
  // twice.
  if (!impl_->mesh(id, "destroyMesh")) return;
  internal::MeshRec& m = impl_->meshes_[id.index];
  m.alive = false;
  m.data.reset();  // colliders using it hold their own reference
  impl_->freeMeshes_.push_back(id.index);
}

// --- Colliders ---

ColliderId PhysicsWorld::createCollider(const ColliderDef& def) {
  constexpr std::string_view op = "createCollider";
  if (!isFinite(def.position) || !isFinite(def.center) || !internal::isFinite(def.rotation) ||
      !internal::isFinite(def.localRotation)) {
    warn(op, "pose is not finite");
    return {};
  }
  BodyRec* b = nullptr;
  // Only a null body means static. A stale one fails the call instead of quietly producing a
  // static collider.
  if (def.body.valid()) {
    b = impl_->body(def.body, op);
    if (!b) return {};
    if (def.shape.type == ShapeType::Mesh) {
      warn(op, "mesh colliders are static only");
      return {};
    }
  }
  uint32_t slot = impl_->allocateCollider();
  // Taken after allocation, because growing colliders_ could move the records.
  ColliderRec& c = impl_->colliders_[slot];
  // The slot is already taken, so a refused shape has to give it back.
  if (!impl_->buildShape(c, def.shape)) {
    impl_->freeCollider(slot);
    return {};
  }
  c.body = b ? def.body.index : kNone;
  c.position = def.position;
  c.rotation = def.rotation;
  c.center = def.center;
  c.localRotation = def.localRotation;
  c.trigger = def.isTrigger;
  c.enabled = def.enabled;
  c.smoothEdges = def.smoothMeshEdges;
  c.material = def.material;
  // Wraps into 0..31: layer 33 becomes 1.
  c.layer = def.layer & 31;
  c.owner = def.owner;
  // Comes after all fields are set, since installing works from the record.
  impl_->installCollider(slot);
  // Solid colliders count towards the body's shape and centre of mass; a trigger does not, so it
  // needs no rebuild.
  if (b && !c.trigger) impl_->rebuildBody(c.body);
  return impl_->colliderId(slot);
}

void PhysicsWorld::destroyCollider(ColliderId id) {
  ColliderRec* c = impl_->collider(id, "destroyCollider");
  if (!c) return;
  // Read before the record is freed. A trigger gives kNone, as the body does not depend on it.
  uint32_t body = c->trigger ? kNone : c->body;
  impl_->uninstallCollider(id.index);
  if (body != kNone) impl_->rebuildBody(body);  // before the shape it may use goes away
  impl_->freeCollider(id.index);
}

bool PhysicsWorld::isValid(ColliderId id) const {
  // Unlike the other lookups this one logs nothing. The range check comes before the record is
  // read, and the generation tells a reused slot from the one the handle was made for.
  return id.valid() && id.index < impl_->colliders_.size() && impl_->colliders_[id.index].alive &&
         impl_->colliders_[id.index].generation == id.generation;
}

uint64_t PhysicsWorld::owner(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "owner");
  return c ? c->owner : 0;
}

void PhysicsWorld::setOwner(ColliderId id, uint64_t owner) {
  if (ColliderRec* c = impl_->collider(id, "setOwner")) c->owner = owner;
}

BodyId PhysicsWorld::body(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "body");
  return c && c->body != kNone ? impl_->bodyId(c->body) : BodyId{};
}

void PhysicsWorld::setBody(ColliderId id, BodyId bodyId) {
  ColliderRec* c = impl_->collider(id, "setBody");
  if (!c) return;
  uint32_t target = kNone;
  if (bodyId.valid()) {
    if (!impl_->body(bodyId, "setBody")) return;
    if (c->desc.type == ShapeType::Mesh) {
      warn("setBody", "mesh colliders are static only");
      return;
    }
    target = bodyId.index;
  }
  // Attaching to the current body, or detaching a static collider, changes nothing and skips the
  // rebuild.
  if (target == c->body) return;
  // Detaching must keep the current world pose, so it is more than clearing the body index.
  if (target == kNone) {
    impl_->detachToStatic(id.index);
    return;
  }
  impl_->reshapeCollider(id.index, [&](ColliderRec& r) { r.body = target; });
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  ColliderRec* c = impl_->collider(id, "setEnabled");
  if (!c || c->enabled == enabled) return;
  impl_->reshapeCollider(id.index, [&](ColliderRec& r) { r.enabled = enabled; });
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "isEnabled");
  return c && c->enabled;
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "isTrigger");
  return c && c->trigger;
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
  ColliderRec* c = impl_->collider(id, "setTrigger");
  if (!c || c->trigger == isTrigger) return;
  impl_->reshapeCollider(id.index, [&](ColliderRec& r) { r.trigger = isTrigger; });
}

void PhysicsWorld::setShape(ColliderId id, const ColliderShape& shape) {
  ColliderRec* c = impl_->collider(id, "setShape");
  if (!c) return;
  // Together with createCollider and setBody this keeps meshes off bodies; another way to attach
  // would need the same check.
  if (c->body != kNone && shape.type == ShapeType::Mesh) {
    warn("setShape", "mesh colliders are static only");
    return;
  }
  // The body may still point at the old shape until it is rebuilt: keep it alive until then.
  std::unique_ptr<btCollisionShape> oldShape;
  // A second reference for the same reason: destroyMesh may already have dropped the one in
  // meshes_. Both locals are released only after reshapeCollider returns.
  std::shared_ptr<internal::MeshData> oldMesh;
  impl_->reshapeCollider(id.index, [&](ColliderRec& r) {
    oldShape = std::move(r.ownShape);
    oldMesh = r.mesh;
    // ownShape was emptied above, so a refused shape has to move it back.
    if (!impl_->buildShape(r, shape)) r.ownShape = std::move(oldShape);
  });
}

ColliderShape PhysicsWorld::shape(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "shape");
  return c ? c->desc : ColliderShape{};
}

PhysicsMaterial PhysicsWorld::material(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "material");
  return c ? c->material : PhysicsMaterial{};
}

void PhysicsWorld::setMaterial(ColliderId id, const PhysicsMaterial& material) {
  ColliderRec* c = impl_->collider(id, "setMaterial");
  if (!c) return;
  if (!std::isfinite(material.dynamicFriction) || !std::isfinite(material.staticFriction) ||
      !std::isfinite(material.bounciness) || material.dynamicFriction < 0 || material.staticFriction < 0) {
    warn("setMaterial", "friction must be finite and not negative");
    return;
  }
  c->material = material;
  if (c->object) {
    c->object->setFriction(material.dynamicFriction);
    c->object->setRestitution(material.bounciness);
    impl_->applyMaterial(c->object.get());
  } else if (c->body != kNone) {
    // A solid collider on a body has no object of its own, so the values reach Bullet through the
    // rigid body that the body's colliders share.
    BodyRec& b = impl_->bodies_[c->body];
    impl_->updateBodyMaterial(b);
    impl_->applyMaterial(b.rb.get());
  }
}

void PhysicsWorld::setLayer(ColliderId id, uint32_t layer) {
  ColliderRec* c = impl_->collider(id, "setLayer");
  // Compares the wrapped value, so asking for 33 on layer 1 does nothing.
  if (!c || c->layer == (layer & 31)) return;
  c->layer = layer & 31;
  if (c->inWorld) {  // pairs are filtered when found: re-add to find them again
    impl_->removeColliderObject(*c);
    impl_->addColliderObject(*c);
  }
}

void PhysicsWorld::setPose(ColliderId id, Vector3 position, Quaternion rotation) {
  ColliderRec* c = impl_->collider(id, "setPose");
  if (!c) return;
  if (!isFinite(position) || !internal::isFinite(rotation)) {
    warn("setPose", "pose is not finite");
    return;
  }
  c->position = position;
  c->rotation = rotation;
  // On a body the pose is only stored and nothing moves in Bullet. Without an object there is
  // nothing to move yet.
  if (c->body != kNone || !c->object) return;
  c->object->setWorldTransform(impl_->colliderWorldTransform(*c));
  if (c->inWorld) {
    // Queries pick candidates by the broadphase box. Left stale, a raycast before the next step
    // would look for the collider at its old place.
    impl_->world_->updateSingleAabb(c->object.get());
    wakeTouching(*impl_, c->object.get());
  }
}

void PhysicsWorld::setLocalPose(ColliderId id, Vector3 center, Quaternion localRotation) {
  ColliderRec* c = impl_->collider(id, "setLocalPose");
  if (!c) return;
  if (!isFinite(center) || !internal::isFinite(localRotation)) {
    warn("setLocalPose", "pose is not finite");
    return;
  }
  c->center = center;
  c->localRotation = localRotation;
  // Moving a solid collider within its body shifts the automatic centre of mass, so the body is
  // rebuilt. Triggers and static colliders just move their own object.
  if (c->body != kNone && !c->trigger) {
    impl_->rebuildBody(c->body);
  } else if (c->object) {
    c->object->setWorldTransform(impl_->colliderWorldTransform(*c));
    if (c->inWorld) {
      impl_->world_->updateSingleAabb(c->object.get());
      wakeTouching(*impl_, c->object.get());
    }
  }
}

Vector3 PhysicsWorld::worldPosition(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "worldPosition");
  // Worked out from the record instead of the Bullet object, so it also answers for a collider
  // that has no object.
  return c ? toZk(impl_->colliderWorldTransform(*c).getOrigin()) : Vector3::zero();
}

Quaternion PhysicsWorld::worldRotation(ColliderId id) const {
  const ColliderRec* c = impl_->collider(id, "worldRotation");
  return c ? toZk(impl_->colliderWorldTransform(*c).getRotation()) : Quaternion::identity();
}

}  // namespace zk::physics
