/*
 * Keeps bodies, colliders and meshes in slot tables reached through generation-checked handles,
 * and mirrors them into one Bullet dynamics world. Solid colliders on a body are fused into its
 * shape by rebuildBody(), while triggers and static colliders get collision objects of their own.
 * User indices on the Bullet objects lead the filter, the contact callback and info() back to the
 * records. Bullet places a body at its centre of mass but callers speak of its origin, so poses
 * are converted both ways. step() applies queued changes, runs Bullet once, then feeds the contact
 * tracker.
 */
#include "engine/physics/internal/world_impl.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/mass_properties.h"

namespace zk::physics::internal {

namespace {

// Stands in where no collider can be named, such as a body without solid colliders.
const PhysicsMaterial kDefaultMaterial{};

// Replaces Bullet's default product of the two values: 0.6 against 0.2 gives 0.4. onContactAdded()
// and applyMaterial() use the same average, so the three must change together.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A contact whose normal is the triangle's own normal lies on its face: no inner edge to correct.
bool onTriangleFace(const btManifoldPoint& cp, const btCollisionObjectWrapper* triangleWrap) {
  // The cast relies on the caller having checked for a triangle shape.
  auto* tri = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
  btVector3 n = (tri->m_vertices1[1] - tri->m_vertices1[0]).cross(tri->m_vertices1[2] - tri->m_vertices1[0]);
  btScalar len2 = n.length2();
  // A sliver without area has no usable normal, so it is reported as not on the face and the edge
  // correction still runs.
  if (len2 <= SIMD_EPSILON) return false;
  btScalar d = (triangleWrap->getWorldTransform().getBasis() * n).dot(cp.m_normalWorldOnB);
  // d is the length of n times the cosine of the angle, so comparing squares needs no root and
  // accepts either side of the face. The limit allows about 0.18 degrees.
  return d * d > btScalar(0.99999) * len2;
}

// Called for new contact points of objects flagged CF_CUSTOM_MATERIAL_CALLBACK: smooth mesh edges and
// colliders of one body with different materials.
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
  // Bullet has already filled in the combined values from the two objects when it calls this, so
  // the writes below override them for this one point.
  const btCollisionObject* o0 = w0->getCollisionObject();
  const btCollisionObject* o1 = w1->getCollisionObject();
  auto* world = static_cast<const WorldImpl*>(o0->getUserPointer());
  if (!world || !world->owns(o0) || !world->owns(o1)) return false;
  // The triangle is always the second object: convex-concave manifolds put the convex side first.
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    uint32_t mesh = world->colliderAt(o1, index1);
    if (mesh != kNone && world->colliders_[mesh].smoothEdges && !onTriangleFace(cp, w1))
      btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  }
  const PhysicsMaterial& m0 = world->materialAt(o0, index0);
  const PhysicsMaterial& m1 = world->materialAt(o1, index1);
  cp.m_combinedFriction = (m0.dynamicFriction + m1.dynamicFriction) * 0.5f;
  cp.m_combinedRestitution = (m0.bounciness + m1.bounciness) * 0.5f;
  return true;
}

// Decides which pairs of objects Bullet tracks at all. Pairs that can neither respond nor report are dropped
// here, before any narrow-phase work.
class PairFilter final : public btOverlapFilterCallback {
 public:
  // Holds a plain pointer to the world, which must outlive the filter's use by the pair cache.
  explicit PairFilter(const WorldImpl* world) : world_(world) {}

  // Bullet asks when a pair is about to enter the cache and does not ask again while it stays
  // there. A changed layer rule therefore needs refilterAll() to take effect.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!world_->owns(o0) || !world_->owns(o1)) {
      // Objects this world does not own fall back to Bullet's usual group and mask test.
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    }
    ObjectInfo a = world_->info(o0);
    ObjectInfo b = world_->info(o1);
    // Keeps a trigger from reporting the solid colliders of the body it rides on.
    if (a.body != kNone && a.body == b.body) return false;
    if (!world_->layersCollide(a.layer, b.layer)) return false;
    // This also covers static triggers: they notice bodies, not static colliders.
    if (a.body == kNone && b.body == kNone) return false;  // static with static
    if (a.trigger || b.trigger) return true;
    // Two kinematic bodies, or a kinematic one and a static collider, are dropped here.
    return a.dynamic || b.dynamic;  // solid contacts need a dynamic body
  }

 private:
  const WorldImpl* world_;
};

// Takes the absolute value because q and -q are the same rotation. For a unit quaternion the
// tolerance is about 0.16 degrees.
bool isIdentity(Quaternion q) { return std::abs(q.w) > 1.0f - 1e-6f; }

}  // namespace

MeshData::~MeshData() = default;

WorldImpl::WorldImpl() {
  layerMask_.fill(~0u);
  // The default pools hold 4096 contact manifolds and pair algorithms (4.4 MB, all touched when built). A
  // run needs about ten of each; past the pools' size Bullet takes more from the heap, so this only caps
  // what is kept ready.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  // The dispatcher takes its pools from the configuration, and the world keeps plain pointers to
  // all of these parts, so they are built first and torn down last.
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>(this);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(gravity_));
  // Static objects are refreshed when moved; the rest are refreshed by Bullet while awake.
  world_->setForceUpdateAllAabbs(false);
  // Set before any object is added, so no pair enters the cache unfiltered.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Process-wide hooks; they only read the objects they are given, so every world can share them.
  gCalculateCombinedFrictionCallback = averageFriction;
  gCalculateCombinedRestitutionCallback = averageRestitution;
  gContactAddedCallback = onContactAdded;
}

WorldImpl::~WorldImpl() {
  // Objects leave while the broadphase and dispatcher still exist, because removal frees their
  // proxies and manifolds there. Triggers riding on bodies have objects of their own and are
  // caught by the second loop.
  for (BodyRec& b : bodies_)
    if (b.alive && b.inWorld) world_->removeRigidBody(b.rb.get());
  for (ColliderRec& c : colliders_)
    if (c.alive && c.inWorld) world_->removeCollisionObject(c.object.get());
  // Users go before what they use: the world first, the pair cache before its filter, the
  // dispatcher before the configuration that owns its pools.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  filter_.reset();
  dispatcher_.reset();
  config_.reset();
}

// --- lookups ---

BodyRec* WorldImpl::body(BodyId id, std::string_view op) {
  return const_cast<BodyRec*>(std::as_const(*this).body(id, op));
}

// A handle resolves only if its slot is in range, alive and of the same generation. Once slot 3 is
// reused at generation 5, a handle {3, 4} is stale and gives null with a warning that names the
// calling operation.
const BodyRec* WorldImpl::body(BodyId id, std::string_view op) const {
  if (id.index < bodies_.size() && id.generation != 0) {
    const BodyRec& b = bodies_[id.index];
    if (b.alive && b.generation == id.generation) return &b;
  }
  log::get("physics")->warn("{}: {} body handle", op, id.valid() ? "stale" : "null");
  return nullptr;
}

ColliderRec* WorldImpl::collider(ColliderId id, std::string_view op) {
  return const_cast<ColliderRec*>(std::as_const(*this).collider(id, op));
}

const ColliderRec* WorldImpl::collider(ColliderId id, std::string_view op) const {
  if (id.index < colliders_.size() && id.generation != 0) {
    const ColliderRec& c = colliders_[id.index];
    if (c.alive && c.generation == id.generation) return &c;
  }
  log::get("physics")->warn("{}: {} collider handle", op, id.valid() ? "stale" : "null");
  return nullptr;
}

// Returns shared ownership, so a shape built from the mesh can keep the data alive after the
// handle is gone.
std::shared_ptr<MeshData> WorldImpl::mesh(MeshId id, std::string_view op) const {
  if (id.index < meshes_.size() && id.generation != 0) {
    const MeshRec& m = meshes_[id.index];
    if (m.alive && m.generation == id.generation) return m.data;
  }
  log::get("physics")->warn("{}: {} mesh handle", op, id.valid() ? "stale" : "null");
  return nullptr;
}

// The object must be owned by this world, since its slot is used unchecked. A trigger riding on a
// body reports that body but keeps its own layer, while a body object answers with the body's
// layer for all its solids.
ObjectInfo WorldImpl::info(const btCollisionObject* obj) const {
  ObjectInfo i;
  auto slot = uint32_t(obj->getUserIndex2());
  if (obj->getUserIndex() == kBodyObject) {
    const BodyRec& b = bodies_[slot];
    i.body = slot;
    i.dynamic = !b.kinematic;
    i.layer = b.layer;
  } else {
    const ColliderRec& c = colliders_[slot];
    i.collider = slot;
    i.body = c.body;
    i.trigger = c.trigger;
    i.layer = c.layer;
  }
  return i;
}

// index is the child number Bullet reports for a compound: with solidChildren {4, 9}, index 1
// gives collider 9. Objects with a single collider ignore it, as it may be -1 or a triangle number
// there. An index out of range gives kNone, which callers must check.
uint32_t WorldImpl::colliderAt(const btCollisionObject* obj, int index) const {
  auto slot = uint32_t(obj->getUserIndex2());
  if (obj->getUserIndex() == kColliderObject) return slot;
  const BodyRec& b = bodies_[slot];
  if (b.directCollider != kNone) return b.directCollider;
  if (index >= 0 && size_t(index) < b.solidChildren.size()) return b.solidChildren[size_t(index)];
  return kNone;
}

const PhysicsMaterial& WorldImpl::materialAt(const btCollisionObject* obj, int index) const {
  uint32_t c = colliderAt(obj, index);
  return c == kNone ? kDefaultMaterial : colliders_[c].material;
}

bool WorldImpl::passesQuery(const btCollisionObject* obj, const QueryFilter& filter) const {
  if (!owns(obj)) return false;
  ObjectInfo i = info(obj);
  // The generation is compared too, so a stale ignoreBody does not hide a newer body in the same
  // slot. Triggers riding on the ignored body are skipped with it.
  if (i.body != kNone && filter.ignoreBody.valid() && i.body == filter.ignoreBody.index &&
      bodies_[i.body].generation == filter.ignoreBody.generation)
    return false;
  // Masking with 31 keeps the shift within the 32 bits whatever the layer value.
  if (!((filter.layerMask >> (i.layer & 31)) & 1u)) return false;
  return filter.hitTriggers || !i.trigger;
}

// --- bodies ---

uint32_t WorldImpl::allocateBody() {
  uint32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = uint32_t(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRec& b = bodies_[slot];
  // The generation outlives the reset of the record, so handles to the slot's former body stop
  // matching. On wrap-around it skips 0, which marks a null handle.
  uint32_t generation = b.generation + 1;
  b = BodyRec{};
  b.generation = generation == 0 ? 1 : generation;
  b.alive = true;
  ++liveBodies_;
  return slot;
}

// Overwriting the record destroys its Bullet body and shape, so the body must have left the world
// before. The generation is kept for the next allocateBody() to raise.
void WorldImpl::freeBody(uint32_t slot) {
  BodyRec& b = bodies_[slot];
  uint32_t generation = b.generation;
  b = BodyRec{};
  b.generation = generation;
  freeBodies_.push_back(slot);
  --liveBodies_;
}

// The stored centre of mass is turned into world axes and subtracted. With com (0, 1, 0), no
// rotation and Bullet's position at (0, 5, 0), the origin is (0, 4, 0).
Vector3 WorldImpl::originPosition(const BodyRec& b) const {
  const btTransform& t = b.rb->getWorldTransform();
  return toZk(t.getOrigin() - t.getBasis() * toBt(b.com));
}

Quaternion WorldImpl::originRotation(const BodyRec& b) const { return toZk(b.rb->getWorldTransform().getRotation()); }

// The inverse of originPosition(): an origin at (0, 4, 0) with com (0, 1, 0) gives Bullet (0, 5,
// 0).
btTransform WorldImpl::comTransform(const BodyRec& b, Vector3 position, Quaternion rotation) const {
  btTransform origin = toBt(position, rotation);
  return btTransform(origin.getRotation(), origin(toBt(b.com)));
}

// Teleports the body. World, interpolation and motion-state poses all get the same value, so a
// kinematic body does not read the jump as a velocity or snap back on the next step. The bounding
// box is refreshed here because Bullet skips sleeping bodies.
void WorldImpl::setOrigin(BodyRec& b, Vector3 position, Quaternion rotation) {
  btTransform t = comTransform(b, position, rotation);
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t);
  if (b.motion) b.motion->setWorldTransform(t);
  if (b.inWorld) world_->updateSingleAabb(b.rb.get());
  syncFollowers(b, t);
}

void WorldImpl::addBodyToWorld(BodyRec& b) {
  if (b.inWorld || !b.enabled) return;
  world_->addRigidBody(b.rb.get());
  b.inWorld = true;
  // Only triggers have an object to add; for solid colliders the call does nothing, as they are
  // part of the body's shape.
  for (uint32_t slot : b.colliders) {
    ColliderRec& c = colliders_[slot];
    if (c.enabled) addColliderObject(c);
  }
}

// Takes the riding triggers out too but keeps their objects, so addBodyToWorld() can put them back
// unchanged.
void WorldImpl::removeBodyFromWorld(BodyRec& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.rb.get());
  b.inWorld = false;
  for (uint32_t slot : b.colliders) removeColliderObject(colliders_[slot]);
}

void WorldImpl::rebuildBody(uint32_t slot) {
  profiling::structuralChanges++;
  BodyRec& b = bodies_[slot];
  btRigidBody* rb = b.rb.get();
  // The origin is read with the old b.com, before it is recomputed below; afterwards the same call
  // would give a shifted position.
  Vector3 position = originPosition(b);
  Quaternion rotation = originRotation(b);
  btVector3 oldCom = rb->getCenterOfMassPosition();
  bool wasIn = b.inWorld;
  if (wasIn) world_->removeRigidBody(rb);  // drops manifolds that point into the old shape
  b.inWorld = false;

  std::vector<MassPart> parts;
  std::vector<uint32_t> solids;
  for (uint32_t c : b.colliders) {
    const ColliderRec& cr = colliders_[c];
    // Triggers and disabled colliders add neither mass nor shape.
    if (!cr.enabled || cr.trigger) continue;
    parts.push_back({cr.shape, cr.center, cr.localRotation, shapeVolume(cr.desc)});
    solids.push_back(c);
  }
  // The centre of mass comes first, since both the inertia and the child offsets below are
  // measured from it.
  b.com = b.customCom ? b.customComValue : massCentroid(parts);
  b.inertia = toZk(massInertia(parts, b.mass, b.com));

  // The first argument turns on the compound's own bounding tree, used only above 8 children.
  // Without solids the empty compound itself becomes the shape.
  auto fresh = std::make_unique<btCompoundShape>(solids.size() > 8, int(solids.size()));
  btCollisionShape* shape = fresh.get();
  b.directCollider = kNone;
  b.solidChildren.clear();
  // A lone unrotated shape centred on the centre of mass needs no offset, so the body uses it
  // directly and avoids the compound.
  if (solids.size() == 1 && colliders_[solids[0]].center == b.com && isIdentity(colliders_[solids[0]].localRotation)) {
    b.directCollider = solids[0];
    shape = colliders_[solids[0]].shape;
  } else {
    for (uint32_t c : solids) {
      const ColliderRec& cr = colliders_[c];
      // Children are placed relative to the centre of mass: a collider at (0, 2, 0) with com (0,
      // 0.5, 0) sits at (0, 1.5, 0).
      fresh->addChildShape(btTransform(toBt(cr.localRotation), toBt(cr.center - b.com)), cr.shape);
    }
    // The order must match the order of addChildShape(), because colliderAt() turns child numbers
    // into colliders through this list.
    b.solidChildren = solids;
  }
  // The body gets its new shape before the assignment below destroys the old compound.
  rb->setCollisionShape(shape);
  b.compound = std::move(fresh);
  applyMassAndFlags(b);
  setOrigin(b, position, rotation);
  // The velocity is that of the centre of mass: keep the motion of the body as a whole.
  rb->setLinearVelocity(rb->getLinearVelocity() +
                        rb->getAngularVelocity().cross(rb->getCenterOfMassPosition() - oldCom));
  updateBodyMaterial(b);
  // Swept tests start once a step moves the body more than half its bounding radius. A bounding
  // radius of 2 gives a threshold of 1 and a swept sphere of 0.8.
  if (b.ccd && shape) {
    btVector3 center;
    btScalar radius = 0;
    shape->getBoundingSphere(center, radius);
    rb->setCcdMotionThreshold(radius * 0.5f);
    rb->setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    // A threshold of zero turns the swept test off.
    rb->setCcdMotionThreshold(0);
  }
  // Added directly and not through addBodyToWorld(), because the riding triggers never left the
  // world.
  if (wasIn) {
    world_->addRigidBody(rb);
    b.inWorld = true;
  }
}

// Switches the body between kinematic and dynamic. It reads b.mass and b.inertia, so both must be
// up to date.
void WorldImpl::applyMassAndFlags(BodyRec& b) {
  btRigidBody* rb = b.rb.get();
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    // A zero mass marks the body static; it must stay a moving (kinematic) one.
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Only kinematic bodies have a motion state; step() writes the target pose into it. Starting
    // from the current pose keeps the body from moving when it is attached.
    if (!b.motion) {
      b.motion = std::make_unique<btDefaultMotionState>(rb->getWorldTransform());
      rb->setMotionState(b.motion.get());
    }
    // Bullet does not read the motion state of a sleeping body, so a kinematic one is kept awake.
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->setMassProps(b.mass, toBt(b.inertia));
    rb->setCollisionFlags(flags);
    // The body lets go of the motion state before it is destroyed. From here on the solver alone
    // moves the body.
    if (b.motion) {
      rb->setMotionState(nullptr);
      b.motion.reset();
    }
    // Needs the forcing call, since the ordinary setter ignores changes while deactivation is
    // disabled.
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
  }
  // Setting the mass changes only the local inertia; this brings the world-space tensor in line
  // with it.
  rb->updateInertiaTensor();
  applyFreeze(b);
  applyGravity(b);
}

void WorldImpl::applyGravity(BodyRec& b) {
  b.rb->setGravity(b.useGravity && !b.kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
}

// Constraints of PositionY | RotationX (4 + 16 = 20) give a linear factor of (1, 0, 1) and an
// angular one of (0, 1, 1). The factors scale only later impulses, so the present velocities are
// multiplied as well to stop motion on a newly frozen axis.
void WorldImpl::applyFreeze(BodyRec& b) {
  auto keep = [&](uint32_t flag) { return (b.constraints & flag) ? 0.0f : 1.0f; };
  btVector3 linear(keep(Freeze::PositionX), keep(Freeze::PositionY), keep(Freeze::PositionZ));
  btVector3 angular(keep(Freeze::RotationX), keep(Freeze::RotationY), keep(Freeze::RotationZ));
  b.rb->setLinearFactor(linear);
  b.rb->setAngularFactor(angular);
  b.rb->setLinearVelocity(b.rb->getLinearVelocity() * linear);
  b.rb->setAngularVelocity(b.rb->getAngularVelocity() * angular);
}

// Moves the body's triggers to match comFrame. The frame is passed in, not read from the body, so
// step() can place them at a kinematic target that the body has not reached yet.
void WorldImpl::syncFollowers(const BodyRec& b, const btTransform& comFrame) {
  if (b.colliders.empty()) return;
  btTransform origin = comFrame * btTransform(btQuaternion::getIdentity(), -toBt(b.com));
  for (uint32_t slot : b.colliders) {
    ColliderRec& c = colliders_[slot];
    if (!c.trigger || !c.object) continue;
    c.object->setWorldTransform(origin * btTransform(toBt(c.localRotation), toBt(c.center)));
    if (c.inWorld) world_->updateSingleAabb(c.object.get());
  }
}

// Forces wait inside Bullet, while instant changes wait in the record until step(); both must go.
void WorldImpl::clearPending(BodyRec& b) {
  b.rb->clearForces();
  b.deltaV = b.deltaW = b.angularImpulse = Vector3::zero();
}

// --- colliders ---

uint32_t WorldImpl::allocateCollider() {
  uint32_t slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = uint32_t(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRec& c = colliders_[slot];
  // Same scheme as for bodies: the count goes on across reuse and skips 0.
  uint32_t generation = c.generation + 1;
  c = ColliderRec{};
  c.generation = generation == 0 ? 1 : generation;
  c.alive = true;
  ++liveColliders_;
  return slot;
}

// Destroys the collider's object and shape, so uninstallCollider() has to come first.
void WorldImpl::freeCollider(uint32_t slot) {
  ColliderRec& c = colliders_[slot];
  uint32_t generation = c.generation;
  c = ColliderRec{};
  c.generation = generation;
  freeColliders_.push_back(slot);
  --liveColliders_;
}

// Checks everything before touching the record, so a rejected description returns false and leaves
// the old shape in place.
bool WorldImpl::buildShape(ColliderRec& c, const ColliderShape& desc) {
  auto bad = [&](const char* what) {
    log::get("physics")->warn("collider shape: {}", what);
    return false;
  };
  std::unique_ptr<btCollisionShape> own;
  std::shared_ptr<MeshData> meshData;
  btCollisionShape* shape = nullptr;
  switch (desc.type) {
    case ShapeType::Box: {
      if (!isFinite(desc.size) || desc.size.x < 0 || desc.size.y < 0 || desc.size.z < 0)
        return bad("box size must be finite and not negative");
      Vector3 half = desc.size * 0.5f;
      // For a 1 x 1 x 0.1 box the smallest half extent is 0.05, so the margin becomes 0.0125
      // instead of 0.04.
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps the margin inside the box: small boxes need a smaller one.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      own = std::move(box);
      break;
    }
    case ShapeType::Sphere:
      if (!std::isfinite(desc.radius) || desc.radius <= 0) return bad("sphere radius must be positive");
      own = std::make_unique<btSphereShape>(desc.radius);
      break;
    case ShapeType::Capsule:
      if (!std::isfinite(desc.radius) || !std::isfinite(desc.height) || desc.radius <= 0)
        return bad("capsule radius must be positive");
      // Bullet wants the length between the cap centres: radius 0.5 and height 2 give 1. A height
      // below two radii is clamped to 0, which leaves a sphere.
      own = std::make_unique<btCapsuleShape>(desc.radius, std::max(0.0f, desc.height - 2 * desc.radius));
      break;
    case ShapeType::Mesh: {
      meshData = mesh(desc.mesh, "collider shape");
      if (!meshData) return false;
      if (!isFinite(desc.meshScale)) return bad("mesh scale must be finite");
      // An unscaled collider uses the mesh's shape as it is; otherwise a thin scaling wrapper
      // refers to it. Either way c.mesh must hold the data for as long as the shape is used.
      if (desc.meshScale == Vector3::one()) {
        shape = meshData->shape.get();
      } else {
        own = std::make_unique<btScaledBvhTriangleMeshShape>(meshData->shape.get(), toBt(desc.meshScale));
      }
      break;
    }
  }
  if (own) shape = own.get();
  c.desc = desc;
  c.ownShape = std::move(own);
  c.mesh = std::move(meshData);
  c.shape = shape;
  return true;
}

// The local offset is applied after the pose of the body's origin, or of the collider's own object
// when static.
btTransform WorldImpl::colliderWorldTransform(const ColliderRec& c) const {
  btTransform local(toBt(c.localRotation), toBt(c.center));
  if (c.body != kNone) {
    const BodyRec& b = bodies_[c.body];
    return toBt(originPosition(b), originRotation(b)) * local;
  }
  return toBt(c.position, c.rotation) * local;
}

// Needs c.shape to be built already. The user pointer and indices set here are what info() and
// colliderAt() read back.
void WorldImpl::makeColliderObject(uint32_t slot) {
  ColliderRec& c = colliders_[slot];
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c.shape);
  obj->setUserPointer(this);
  obj->setUserIndex(kColliderObject);
  obj->setUserIndex2(int(slot));
  int flags;
  if (c.body != kNone) {
    // A trigger riding on its body: moved by us, never part of the solver.
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Bullet skips pairs in which both objects are inactive, so an awake trigger goes on reporting
    // a sleeping body inside it.
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Asks Bullet to call onContactAdded() for this mesh, where inner-edge normals are corrected.
    if (c.desc.type == ShapeType::Mesh && c.smoothEdges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    obj->forceActivationState(ISLAND_SLEEPING);  // static: never refreshed unless moved
  }
  obj->setCollisionFlags(flags);
  obj->setFriction(c.material.dynamicFriction);
  obj->setRestitution(c.material.bounciness);
  obj->setWorldTransform(colliderWorldTransform(c));
  c.object = std::move(obj);
}

void WorldImpl::addColliderObject(ColliderRec& c) {
  // Solid colliders on a body have no object and end here, which lets callers pass any collider.
  if (!c.object || c.inWorld) return;
  world_->addCollisionObject(c.object.get());
  c.inWorld = true;
}

void WorldImpl::removeColliderObject(ColliderRec& c) {
  if (!c.inWorld) return;
  world_->removeCollisionObject(c.object.get());
  c.inWorld = false;
}

// The object leaves the world before it is destroyed, as the world holds a plain pointer to it.
// c.body is kept, and a solid collider stays in the body's shape until rebuildBody() runs.
void WorldImpl::uninstallCollider(uint32_t slot) {
  ColliderRec& c = colliders_[slot];
  removeColliderObject(c);
  c.object.reset();
  if (c.body != kNone) std::erase(bodies_[c.body].colliders, slot);
}

void WorldImpl::installCollider(uint32_t slot) {
  ColliderRec& c = colliders_[slot];
  if (c.body != kNone) {
    BodyRec& b = bodies_[c.body];
    b.colliders.push_back(slot);
    // Only listed at this point; it takes effect at the body's next rebuildBody().
    if (!c.trigger) return;  // part of the body's shape
    makeColliderObject(slot);
    // A trigger follows its body: while the body is out of the world, its object waits for
    // addBodyToWorld().
    if (c.enabled && b.inWorld) addColliderObject(c);
  } else {
    makeColliderObject(slot);
    if (c.enabled) addColliderObject(c);
  }
}

// Leaves the collider where it stands by storing the body's pose as its own. The collider must be
// attached, and the pose is read first because the edit below clears c.body.
void WorldImpl::detachToStatic(uint32_t slot) {
  ColliderRec& c = colliders_[slot];
  const BodyRec& b = bodies_[c.body];
  Vector3 position = originPosition(b);
  Quaternion rotation = originRotation(b);
  reshapeCollider(slot, [&](ColliderRec& r) {
    r.position = position;
    r.rotation = rotation;
    r.body = kNone;
  });
}

void WorldImpl::updateBodyMaterial(BodyRec& b) {
  // The first solid collider speaks for the whole body. With a direct collider solidChildren is
  // empty, so the body never counts as mixed.
  uint32_t first = b.directCollider;
  if (first == kNone && !b.solidChildren.empty()) first = b.solidChildren[0];
  const PhysicsMaterial& m = first == kNone ? kDefaultMaterial : colliders_[first].material;
  // Bullet has one material per object: children that differ get theirs per contact point.
  bool mixed = std::any_of(b.solidChildren.begin(), b.solidChildren.end(),
                           [&](uint32_t c) { return !(colliders_[c].material == m); });
  btRigidBody* rb = b.rb.get();
  rb->setFriction(m.dynamicFriction);
  rb->setRestitution(m.bounciness);
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  rb->setCollisionFlags(mixed ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
}

void WorldImpl::applyMaterial(btCollisionObject* obj) {
  // Bullet copies the combined values into each contact point when it is made; refresh the standing ones.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // Only contacts that involve the changed object need new values.
    if (m->getBody0() != obj && m->getBody1() != obj) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& pt = m->getContactPoint(p);
      const PhysicsMaterial& a = materialAt(m->getBody0(), pt.m_index0);
      const PhysicsMaterial& b = materialAt(m->getBody1(), pt.m_index1);
      pt.m_combinedFriction = (a.dynamicFriction + b.dynamicFriction) * 0.5f;
      pt.m_combinedRestitution = (a.bounciness + b.bounciness) * 0.5f;
    }
  }
}

// Takes each object out and puts it back, so Bullet drops its pairs and asks the filter again.
void WorldImpl::refilterAll() {
  for (BodyRec& b : bodies_) {
    if (!b.alive || !b.inWorld) continue;
    removeBodyFromWorld(b);
    addBodyToWorld(b);
  }
  for (ColliderRec& c : colliders_) {
    // Riding triggers were already handled along with their bodies.
    if (!c.alive || !c.inWorld || c.body != kNone) continue;
    removeColliderObject(c);
    addColliderObject(c);
  }
}

// --- stepping ---

void WorldImpl::step(float dt) {
  // Applies queued requests and records the velocity each body brings into the contacts. dt must
  // be above zero, as the kinematic branch divides by it.
  for (BodyRec& b : bodies_) {
    if (!b.alive || !b.inWorld) continue;
    btRigidBody* rb = b.rb.get();
    bool moving = b.hasMovePosition || b.hasMoveRotation;
    Vector3 target = b.hasMovePosition ? b.movePosition : Vector3::zero();
    Quaternion targetRotation = b.hasMoveRotation ? b.moveRotation : Quaternion::identity();
    if (moving) {
      // If only a position or only a rotation was requested, the other half keeps its present
      // value.
      if (!b.hasMovePosition) target = originPosition(b);
      if (!b.hasMoveRotation) targetRotation = originRotation(b);
    }
    b.hasMovePosition = b.hasMoveRotation = false;
    if (b.kinematic) {
      btVector3 v(0, 0, 0);
      if (moving) {
        // Bullet reads the motion state at the start of the step and derives the velocity that pushes others.
        btTransform t = comTransform(b, target, targetRotation);
        v = (t.getOrigin() - rb->getWorldTransform().getOrigin()) / dt;
        b.motion->setWorldTransform(t);
        // Bullet moves a kinematic body to its target before it looks for contacts, so its
        // triggers are placed there beforehand.
        syncFollowers(b, t);
      }
      b.preStepVelocity = toZk(v);
      continue;
    }
    if (moving) setOrigin(b, target, targetRotation);
    // Tests for pending changes first, so that a sleeping body with none is not woken.
    if (!(b.deltaV == Vector3::zero()) || !(b.deltaW == Vector3::zero()) || !(b.angularImpulse == Vector3::zero())) {
      // Changes along frozen axes are removed by the factors here; applyTorqueImpulse() applies
      // the angular factor itself.
      rb->setLinearVelocity(rb->getLinearVelocity() + toBt(b.deltaV) * rb->getLinearFactor());
      rb->setAngularVelocity(rb->getAngularVelocity() + toBt(b.deltaW) * rb->getAngularFactor());
      rb->applyTorqueImpulse(toBt(b.angularImpulse));
      rb->activate(true);
      b.deltaV = b.deltaW = b.angularImpulse = Vector3::zero();
    }
    // A sleeping body gets no gravity or drag this step, so its velocity is recorded as it is.
    if (!rb->isActive()) {
      b.preStepVelocity = toZk(rb->getLinearVelocity());
      continue;
    }
    // Dividing instead of subtracting means strong drag slows the body but never reverses it. Drag
    // 1 at a step of 0.02 turns 10 into about 9.8.
    if (b.drag > 0) rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + b.drag * dt)));
    if (b.angularDrag > 0) rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + b.angularDrag * dt)));
    // The velocity the solver will see: current plus what gravity and forces add in this step.
    btVector3 accel = rb->getTotalForce() * rb->getInvMass() + rb->getGravity() * rb->getLinearFactor();
    // Kept for the contact tracker, which reports it as the impact velocity; after the step the
    // solver has already changed the body's own.
    b.preStepVelocity = toZk(rb->getLinearVelocity() + accel * dt);
  }

  // Zero substeps makes Bullet take a single step of exactly dt, with no time carried over to the
  // next call.
  world_->stepSimulation(dt, 0, dt);

  for (BodyRec& b : bodies_) {
    if (!b.alive || !b.inWorld || b.kinematic) continue;
    btRigidBody* rb = b.rb.get();
    if (b.constraints != 0) {
      // The world-space inertia can leak a torque into a frozen axis; keep frozen axes exactly still.
      rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
      rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
    }
    // Dynamic bodies have their final pose only now. Kinematic ones were handled before the step,
    // and sleeping ones have not moved.
    if (rb->isActive()) syncFollowers(b, rb->getWorldTransform());
  }
  // Comes last, since it reads this step's manifolds and the recorded preStepVelocity.
  tracker_.collect(*this, *dispatcher_);
}

}  // namespace zk::physics::internal
