/*
 * Turns handle-based calls into changes on a record and its Bullet body, keeping the two in step.
 * A setter resolves the handle through impl_->body, checks its input and leaves everything as it
 * was when either fails, while a getter answers a stale handle with a neutral value such as zero
 * or identity. Continuous forces go straight into Bullet's accumulators, but impulses, velocity
 * changes and move targets wait in the record for the next step. Changes that affect the shape or
 * centre of mass go through rebuildBody, and those that affect Bullet's lists or pair filtering
 * take the body out of the world and add it again.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"

namespace zk::physics {

using internal::BodyRec;
using internal::isFinite;
using internal::kBodyObject;
using internal::toBt;
using internal::toZk;

namespace {

bool checkVector(Vector3 v, std::string_view op) {
  if (isFinite(v)) return true;
  log::get("physics")->warn("{}: value is not finite", op);
  return false;
}

bool checkRotation(Quaternion q, std::string_view op) {
  if (isFinite(q)) return true;
  log::get("physics")->warn("{}: rotation is not finite", op);
  return false;
}

// The lower bound is inclusive and the finite test also rejects NaN and infinity. With min 0 a
// drag of 0 passes, while a mass of 0 fails against 1e-7, which keeps the divisions by mass
// elsewhere in this class defined.
bool checkScalar(float v, float min, std::string_view op) {
  if (std::isfinite(v) && v >= min) return true;
  log::get("physics")->warn("{}: {} is out of range", op, v);
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<internal::WorldImpl>()) {}
// Deleting impl_ needs the complete WorldImpl type, which this translation unit gets from
// world_impl.h.
PhysicsWorld::~PhysicsWorld() = default;

// --- World ---

Vector3 PhysicsWorld::gravity() const { return impl_->gravity_; }

void PhysicsWorld::setGravity(Vector3 g) {
  if (!checkVector(g, "setGravity") || g == impl_->gravity_) return;
  impl_->gravity_ = g;
  impl_->world_->setGravity(toBt(g));
  // Bullet only hands gravity to awake bodies; ours get it whether awake or not.
  for (BodyRec& b : impl_->bodies_)
    if (b.alive) impl_->applyGravity(b);
}

void PhysicsWorld::step(float dt) {
  // NaN compares false with everything, so dt <= 0 alone would let it through to the solver.
  if (!std::isfinite(dt) || dt <= 0) {
    log::get("physics")->warn("step: dt {} must be positive", dt);
    return;
  }
  impl_->step(dt);
}

// Reaches disabled bodies as well; the alive test skips slots whose body was destroyed, because
// these stay in the deque for reuse.
void PhysicsWorld::clearForces() {
  for (BodyRec& b : impl_->bodies_)
    if (b.alive) impl_->clearPending(b);
}

const std::vector<ContactEvent>& PhysicsWorld::events() const { return impl_->tracker_.events(); }

void PhysicsWorld::setLayersCollide(uint32_t layerA, uint32_t layerB, bool collide) {
  if (layerA > 31 || layerB > 31) {
    log::get("physics")->warn("setLayersCollide: layers are 0..31");
    return;
  }
  // Writes one direction of the pair, and the two calls below keep the table symmetric, because a
  // lookup reads only the first layer's row. Separating layers 3 and 5 clears bit 5 of row 3 and
  // bit 3 of row 5.
  auto set = [&](uint32_t a, uint32_t b) {
    if (collide)
      impl_->layerMask_[a] |= 1u << b;
    else
      impl_->layerMask_[a] &= ~(1u << b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Bullet keeps the pairs it has already found, so without this the new rule would miss objects
  // that overlap now.
  impl_->refilterAll();
}

// The range test comes first because the inner lookup wraps its arguments: layer 32 would
// otherwise answer for layer 0.
bool PhysicsWorld::layersCollide(uint32_t layerA, uint32_t layerB) const {
  return layerA <= 31 && layerB <= 31 && impl_->layersCollide(layerA, layerB);
}

size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies_; }
size_t PhysicsWorld::colliderCount() const { return impl_->liveColliders_; }

// --- Rigid bodies ---

BodyId PhysicsWorld::createBody(const BodyDef& def) {
  // Everything is checked before a slot is taken, so a refused definition returns the null handle
  // and leaves no half-made body behind.
  if (!checkVector(def.position, "createBody") || !checkRotation(def.rotation, "createBody") ||
      !checkScalar(def.mass, 1e-7f, "createBody mass") || !checkScalar(def.drag, 0, "createBody drag") ||
      !checkScalar(def.angularDrag, 0, "createBody angularDrag"))
    return {};
  uint32_t slot = impl_->allocateBody();
  BodyRec& b = impl_->bodies_[slot];
  b.mass = def.mass;
  b.drag = def.drag;
  b.angularDrag = def.angularDrag;
  b.kinematic = def.kinematic;
  b.useGravity = def.useGravity;
  b.enabled = def.enabled;
  b.ccd = def.continuousCollision;
  b.constraints = def.constraints & Freeze::All;
  // Out-of-range layers wrap silently here, so 35 becomes 3, whereas setLayersCollide refuses them
  // with a warning.
  b.layer = def.layer & 31;
  b.owner = def.owner;
  // Bullet needs a shape at construction, so the body starts with an empty compound and can exist
  // before a collider is attached.
  b.compound = std::make_unique<btCompoundShape>(false, 0);
  // No motion state is passed, so Bullet takes the pose from m_startWorldTransform. The unit
  // inertia only serves until rebuildBody sets the real one.
  btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, b.compound.get(), btVector3(1, 1, 1));
  info.m_startWorldTransform = toBt(def.position, def.rotation);
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(impl_.get());
  b.rb->setUserIndex(kBodyObject);
  b.rb->setUserIndex2(int(slot));
  // Without this flag Bullet would give the body the world's gravity whenever it is added,
  // overriding what applyGravity chose for it.
  b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.rb->setDamping(0, 0);  // drag is ours: Bullet's damping caps at 1
  b.rb->setSleepingThresholds(internal::kSleepLinear, internal::kSleepAngular);
  // Shape, mass and flags have to be settled before the body is added, since Bullet files it as
  // static or moving at that moment.
  impl_->rebuildBody(slot);
  impl_->addBodyToWorld(b);
  return impl_->bodyId(slot);
}

// Attached colliders outlive the body: each becomes a static collider at the pose the body had.
// Its local centre and rotation stay untouched, so it does not shift. With an unrotated body at
// (0, 5, 0) and a collider centre of (1, 0, 0), the shape is at (1, 5, 0) before and after.
void PhysicsWorld::destroyBody(BodyId id) {
  BodyRec* b = impl_->body(id, "destroyBody");
  if (!b) return;
  Vector3 position = impl_->originPosition(*b);
  Quaternion rotation = impl_->originRotation(*b);
  impl_->removeBodyFromWorld(*b);
  // A copy, because uninstallCollider takes entries off the body's own list while the loop runs.
  std::vector<uint32_t> attached = b->colliders;
  for (uint32_t slot : attached) {
    impl_->uninstallCollider(slot);
    internal::ColliderRec& c = impl_->colliders_[slot];
    c.position = position;
    c.rotation = rotation;
    // Cleared between uninstall and install: the first still needs to know the body it detaches
    // from, the second must see a collider without one.
    c.body = internal::kNone;
    impl_->installCollider(slot);
  }
  impl_->freeBody(id.index);
}

// Tests the record directly rather than through impl_->body, so asking about a stale handle logs
// nothing. The generation test catches a slot that has since been reused by another body.
bool PhysicsWorld::isValid(BodyId id) const {
  return id.valid() && id.index < impl_->bodies_.size() && impl_->bodies_[id.index].alive &&
         impl_->bodies_[id.index].generation == id.generation;
}

// The value is stored and returned without being interpreted. A stale handle gives 0, the same as
// a collider or body record that never had an owner set.
uint64_t PhysicsWorld::owner(BodyId id) const {
  const BodyRec* b = impl_->body(id, "owner");
  return b ? b->owner : 0;
}

void PhysicsWorld::setOwner(BodyId id, uint64_t owner) {
  if (BodyRec* b = impl_->body(id, "setOwner")) b->owner = owner;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
  BodyRec* b = impl_->body(id, "setEnabled");
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    impl_->addBodyToWorld(*b);
    b->rb->activate(true);
  } else {
    impl_->removeBodyFromWorld(*b);
    // Drops what was gathered for the next step, so that old impulses do not strike when the body
    // is enabled again.
    impl_->clearPending(*b);
  }
}

bool PhysicsWorld::isEnabled(BodyId id) const {
  const BodyRec* b = impl_->body(id, "isEnabled");
  return b && b->enabled;
}

Vector3 PhysicsWorld::position(BodyId id) const {
  const BodyRec* b = impl_->body(id, "position");
  return b ? impl_->originPosition(*b) : Vector3::zero();
}

Quaternion PhysicsWorld::rotation(BodyId id) const {
  const BodyRec* b = impl_->body(id, "rotation");
  return b ? impl_->originRotation(*b) : Quaternion::identity();
}

// A teleport of the body's origin, not of its centre of mass. Rotation and velocities are kept.
void PhysicsWorld::setPosition(BodyId id, Vector3 position) {
  BodyRec* b = impl_->body(id, "setPosition");
  if (!b || !checkVector(position, "setPosition")) return;
  impl_->setOrigin(*b, position, impl_->originRotation(*b));
  // A target left by an earlier movePosition would pull the body away again in the next step. A
  // pending rotation target is left alone.
  b->hasMovePosition = false;
  b->rb->activate(true);
}

void PhysicsWorld::setRotation(BodyId id, Quaternion rotation) {
  BodyRec* b = impl_->body(id, "setRotation");
  if (!b || !checkRotation(rotation, "setRotation")) return;
  impl_->setOrigin(*b, impl_->originPosition(*b), rotation);
  b->hasMoveRotation = false;
  b->rb->activate(true);
}

// Only records the target; position() keeps reporting the old place until a step has run. Of
// several calls before a step the last one wins.
void PhysicsWorld::movePosition(BodyId id, Vector3 position) {
  BodyRec* b = impl_->body(id, "movePosition");
  if (!b || !checkVector(position, "movePosition")) return;
  b->hasMovePosition = true;
  b->movePosition = position;
}

void PhysicsWorld::moveRotation(BodyId id, Quaternion rotation) {
  BodyRec* b = impl_->body(id, "moveRotation");
  if (!b || !checkRotation(rotation, "moveRotation")) return;
  b->hasMoveRotation = true;
  b->moveRotation = rotation;
}

Vector3 PhysicsWorld::velocity(BodyId id) const {
  const BodyRec* b = impl_->body(id, "velocity");
  return b ? toZk(b->rb->getLinearVelocity()) : Vector3::zero();
}

void PhysicsWorld::setVelocity(BodyId id, Vector3 v) {
  BodyRec* b = impl_->body(id, "setVelocity");
  if (!b || !checkVector(v, "setVelocity")) return;
  // The linear factor is 0 on frozen axes, so that part of the velocity is dropped: with Y frozen,
  // (3, 2, 0) becomes (3, 0, 0).
  b->rb->setLinearVelocity(toBt(v) * b->rb->getLinearFactor());
  b->rb->activate(true);  // Bullet ignores the velocity of a sleeping body
}

Vector3 PhysicsWorld::angularVelocity(BodyId id) const {
  const BodyRec* b = impl_->body(id, "angularVelocity");
  return b ? toZk(b->rb->getAngularVelocity()) : Vector3::zero();
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vector3 w) {
  BodyRec* b = impl_->body(id, "setAngularVelocity");
  if (!b || !checkVector(w, "setAngularVelocity")) return;
  b->rb->setAngularVelocity(toBt(w) * b->rb->getAngularFactor());
  b->rb->activate(true);
}

Vector3 PhysicsWorld::pointVelocity(BodyId id, Vector3 worldPoint) const {
  const BodyRec* b = impl_->body(id, "pointVelocity");
  if (!b) return Vector3::zero();
  // Bullet expects the offset from the centre of mass in world axes and returns v + w x r. With v
  // = (1, 0, 0), w = (0, 0, 2) and r = (0, 1, 0) the result is (-1, 0, 0).
  return toZk(b->rb->getVelocityInLocalPoint(toBt(worldPoint) - b->rb->getCenterOfMassPosition()));
}

// The mode decides both the scaling and where the value waits. For mass 2 and (6, 0, 0), Force
// accumulates 6 and Acceleration 12 in Bullet, while Impulse adds 3 and VelocityChange 6 to
// deltaV. Kinematic bodies ignore the call without a warning.
void PhysicsWorld::addForce(BodyId id, Vector3 force, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addForce");
  if (!b || !checkVector(force, "addForce") || b->kinematic) return;
  switch (mode) {
    case ForceMode::Force:
      b->rb->applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      b->rb->applyCentralForce(toBt(force * b->mass));
      break;
    case ForceMode::Impulse:
      // Divided by the mass at the time of the call; a later setMass does not rescale what is
      // already waiting in deltaV.
      b->deltaV += force / b->mass;
      break;
    case ForceMode::VelocityChange:
      b->deltaV += force;
      break;
  }
  // A zero force does not wake the body, so callers may pass one every frame and still let it fall
  // asleep.
  if (!(force == Vector3::zero())) b->rb->activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addForceAtPosition");
  // The point is checked before either half is applied, so a bad one cannot leave the push without
  // its torque.
  if (!b || !checkVector(force, "addForceAtPosition") || !checkVector(worldPoint, "addForceAtPosition") || b->kinematic)
    return;
  addForce(id, force, mode);
  Vector3 arm = worldPoint - toZk(b->rb->getCenterOfMassPosition());
  // The offset push equals a push through the centre of mass plus the torque arm x force: an arm
  // of (1, 0, 0) and a force of (0, 2, 0) give (0, 0, 2). The mode applies to the torque too, so
  // VelocityChange adds this product to deltaW as it stands.
  addTorque(id, Vector3::cross(arm, force), mode);
}

void PhysicsWorld::addTorque(BodyId id, Vector3 torque, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addTorque");
  if (!b || !checkVector(torque, "addTorque") || b->kinematic) return;
  switch (mode) {
    case ForceMode::Force:
      b->rb->applyTorque(toBt(torque));
      break;
    case ForceMode::Acceleration: {
      // Per-axis inertia in body axes: turn into body axes, scale, turn back.
      btMatrix3x3 basis = b->rb->getWorldTransform().getBasis();
      // A rotation matrix is orthonormal, so its transpose is its inverse. With an inertia of (1,
      // 4, 1), an angular acceleration of 3 about the body's Y axis becomes a torque of 12 about
      // that axis.
      btVector3 local = basis.transpose() * toBt(torque);
      b->rb->applyTorque(basis * (local * toBt(b->inertia)));
      break;
    }
    case ForceMode::Impulse:
      // Kept apart from deltaW because it is angular momentum; the inertia has not been divided
      // out yet.
      b->angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      b->deltaW += torque;
      break;
  }
  if (!(torque == Vector3::zero())) b->rb->activate(true);
}

// Impulse and VelocityChange input does not appear here, as it waits in deltaV instead of Bullet's
// accumulator.
Vector3 PhysicsWorld::accumulatedForce(BodyId id) const {
  const BodyRec* b = impl_->body(id, "accumulatedForce");
  return b ? toZk(b->rb->getTotalForce()) : Vector3::zero();
}

Vector3 PhysicsWorld::accumulatedTorque(BodyId id) const {
  const BodyRec* b = impl_->body(id, "accumulatedTorque");
  return b ? toZk(b->rb->getTotalTorque()) : Vector3::zero();
}

float PhysicsWorld::mass(BodyId id) const {
  const BodyRec* b = impl_->body(id, "mass");
  return b ? b->mass : 0;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  BodyRec* b = impl_->body(id, "setMass");
  if (!b || !checkScalar(mass, 1e-7f, "setMass") || mass == b->mass) return;
  // Inertia is proportional to mass for an unchanged shape, so going from 2 to 6 triples it and no
  // rebuild is needed. This has to come before b->mass is overwritten, because the ratio uses the
  // old value.
  b->inertia = b->inertia * (mass / b->mass);
  b->mass = mass;
  impl_->applyMassAndFlags(*b);
}

float PhysicsWorld::drag(BodyId id) const {
  const BodyRec* b = impl_->body(id, "drag");
  return b ? b->drag : 0;
}

void PhysicsWorld::setDrag(BodyId id, float drag) {
  BodyRec* b = impl_->body(id, "setDrag");
  // Only the record is written, since drag is not passed on as Bullet damping.
  if (b && checkScalar(drag, 0, "setDrag")) b->drag = drag;
}

float PhysicsWorld::angularDrag(BodyId id) const {
  const BodyRec* b = impl_->body(id, "angularDrag");
  return b ? b->angularDrag : 0;
}

void PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) {
  BodyRec* b = impl_->body(id, "setAngularDrag");
  if (b && checkScalar(angularDrag, 0, "setAngularDrag")) b->angularDrag = angularDrag;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
  const BodyRec* b = impl_->body(id, "isKinematic");
  return b && b->kinematic;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
  BodyRec* b = impl_->body(id, "setKinematic");
  if (!b || b->kinematic == kinematic) return;
  // Bullet sorts bodies into static and moving lists when they are added: re-add around the switch.
  bool wasIn = b->inWorld;
  // Remembering wasIn keeps a disabled body out of the world after the switch.
  impl_->removeBodyFromWorld(*b);
  b->kinematic = kinematic;
  impl_->applyMassAndFlags(*b);
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet derives a kinematic body's velocity from the difference between this transform and the
  // current one, so an outdated value would look like a sudden movement.
  b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  impl_->clearPending(*b);
  // Targets set under the old mode must not be carried out under the new one.
  b->hasMovePosition = b->hasMoveRotation = false;
  if (wasIn) impl_->addBodyToWorld(*b);
  b->rb->activate(true);
}

bool PhysicsWorld::useGravity(BodyId id) const {
  const BodyRec* b = impl_->body(id, "useGravity");
  return b && b->useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
  BodyRec* b = impl_->body(id, "setUseGravity");
  if (!b || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  impl_->applyGravity(*b);
  // A sleeping body would otherwise keep hanging in place after gravity is switched on.
  b->rb->activate(true);
}

uint32_t PhysicsWorld::constraints(BodyId id) const {
  const BodyRec* b = impl_->body(id, "constraints");
  return b ? b->constraints : 0;
}

void PhysicsWorld::setConstraints(BodyId id, uint32_t freezeFlags) {
  BodyRec* b = impl_->body(id, "setConstraints");
  if (!b) return;
  b->constraints = freezeFlags & Freeze::All;
  impl_->applyFreeze(*b);
}

void PhysicsWorld::setContinuousCollision(BodyId id, bool enabled) {
  BodyRec* b = impl_->body(id, "setContinuousCollision");
  if (!b || b->ccd == enabled) return;
  b->ccd = enabled;
  impl_->rebuildBody(id.index);
}

void PhysicsWorld::setLayer(BodyId id, uint32_t layer) {
  BodyRec* b = impl_->body(id, "setLayer");
  // Compared after wrapping, so asking for layer 35 on a body in layer 3 counts as no change and
  // skips the re-adding.
  if (!b || b->layer == (layer & 31)) return;
  b->layer = layer & 31;
  // Pairs are filtered when found: re-add to find them again.
  if (b->inWorld) {
    impl_->removeBodyFromWorld(*b);
    impl_->addBodyToWorld(*b);
  }
}

Vector3 PhysicsWorld::centerOfMass(BodyId id) const {
  const BodyRec* b = impl_->body(id, "centerOfMass");
  return b ? b->com : Vector3::zero();
}

void PhysicsWorld::setCenterOfMass(BodyId id, Vector3 localCenter) {
  BodyRec* b = impl_->body(id, "setCenterOfMass");
  if (!b || !checkVector(localCenter, "setCenterOfMass")) return;
  // The custom value is kept beside com, so later rebuilds caused by collider changes can still
  // use it instead of the computed centre. It holds until resetCenterOfMass.
  b->customCom = true;
  b->customComValue = localCenter;
  impl_->rebuildBody(id.index);
}

void PhysicsWorld::resetCenterOfMass(BodyId id) {
  BodyRec* b = impl_->body(id, "resetCenterOfMass");
  if (!b) return;
  b->customCom = false;
  impl_->rebuildBody(id.index);
}

Vector3 PhysicsWorld::worldCenterOfMass(BodyId id) const {
  const BodyRec* b = impl_->body(id, "worldCenterOfMass");
  return b ? toZk(b->rb->getCenterOfMassPosition()) : Vector3::zero();
}

Vector3 PhysicsWorld::inertiaTensor(BodyId id) const {
  const BodyRec* b = impl_->body(id, "inertiaTensor");
  return b ? b->inertia : Vector3::zero();
}

bool PhysicsWorld::isSleeping(BodyId id) const {
  const BodyRec* b = impl_->body(id, "isSleeping");
  // A body that is merely about to fall asleep has another activation state and still counts as
  // awake.
  return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::sleep(BodyId id) {
  BodyRec* b = impl_->body(id, "sleep");
  if (!b || b->kinematic) return;
  // Velocities are cleared so that the body does not resume its old motion when something wakes
  // it.
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::wakeUp(BodyId id) {
  // The true argument forces activation; without it Bullet ignores the request for static and
  // kinematic bodies.
  if (BodyRec* b = impl_->body(id, "wakeUp")) b->rb->activate(true);
}

}  // namespace zk::physics
