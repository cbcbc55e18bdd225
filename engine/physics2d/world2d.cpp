/*
 * Puts a handle-based interface over the Box2D bodies: each call looks its handle up in the
 * implementation object, then reads or changes the b2Body behind it. A failed lookup logs the name
 * of the call and yields a default value or no action. Most changes reach Box2D at once, but
 * movePosition() leaves a target in the record that the next step carries out, and setType(),
 * setTransform() and sleep() cancel it. Creating, destroying and stepping are refused or avoided
 * while a step runs, where a check for it stands.
 */
#include "engine/physics2d/world2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/internal/world2d_impl.h"

namespace zk::physics2d {

using internal::BodyRec;
using internal::fromB2;
using internal::toB2;

namespace {

b2BodyType typeToB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  // Dynamic and a value outside the enum both end here.
  return b2_dynamicBody;
}

BodyType typeFromB2(b2BodyType t) {
  switch (t) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      break;
  }
  return BodyType::Dynamic;
}

// One NaN or infinite coordinate handed to the solver would spread to whatever the body touches,
// so poses are checked before they get there.
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

World2D::World2D(Vector2 gravity) : impl_(std::make_unique<internal::World2DImpl>(gravity)) {}
World2D::~World2D() = default;

Vector2 World2D::gravity() const { return fromB2(impl_->world_.GetGravity()); }
void World2D::setGravity(Vector2 g) { impl_->world_.SetGravity(toB2(g)); }

void World2D::step(float dt) {
  // Written as !(dt > 0) so that NaN fails too; isfinite() then catches positive infinity. A
  // rejected step leaves events() with the previous list.
  if (!(dt > 0) || !std::isfinite(dt)) {
    log::get("physics2d")->error("step: {} is not a positive time; not stepped", dt);
    return;
  }
  if (impl_->stepping_) {
    log::get("physics2d")->error("step: called from inside a step; not stepped");
    return;
  }
  impl_->step(dt);
}

// The reference stays the same from step to step, but its contents are replaced by the next one.
// Copy what must last longer.
const std::vector<ContactEvent>& World2D::events() const { return impl_->events_; }
size_t World2D::bodyCount() const { return impl_->liveBodies_; }
size_t World2D::colliderCount() const { return impl_->liveColliders_; }

BodyId World2D::createBody(const BodyDef& def) {
  if (!finite(def.position) || !std::isfinite(def.angle)) {
    log::get("physics2d")->error("createBody: the position is not finite; no body made");
    return {};
  }
  b2BodyDef bd;
  bd.type = typeToB2(def.type);
  bd.position = toB2(def.position);
  bd.angle = def.angle;
  bd.linearVelocity = toB2(def.velocity);
  bd.angularVelocity = def.angularVelocity;
  bd.linearDamping = def.linearDamping;
  bd.angularDamping = def.angularDamping;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.fixedRotation;
  bd.allowSleep = def.allowSleep;
  bd.awake = def.awake;
  bd.enabled = def.enabled;
  bd.bullet = def.bullet;
  // The slot is taken before the b2Body exists because the body's user data has to carry it, and
  // after the checks so that a rejected definition uses up no slot.
  uint32_t slot = impl_->allocateBody();
  bd.userData.pointer = slot;
  // Taken after allocateBody(), which may move the records.
  BodyRec& b = impl_->bodies_[slot];
  b.body = impl_->world_.CreateBody(&bd);
  b.tag = def.tag;
  b.owner = def.owner;
  return impl_->bodyId(slot);
}

void World2D::destroyBody(BodyId id) {
  BodyRec* b = impl_->body(id, "destroyBody");
  if (!b) return;
  if (impl_->stepping_) {
    log::get("physics2d")->error("destroyBody: called from inside a step; kept");
    return;
  }
  b2Body* body = b->body;
  // The slots stay taken while Box2D ends the contacts, so the end events still name both sides.
  std::vector<uint32_t>& gone = impl_->scratchSlots_;
  // The fixtures are freed together with the body, so their slots have to be collected beforehand.
  gone.clear();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) gone.push_back(uint32_t(f->GetUserData().pointer));
  impl_->world_.DestroyBody(body);
  for (uint32_t slot : gone) impl_->freeCollider(slot);
  // b still points at the record here, but its b2Body is gone; freeing the slot clears that
  // pointer and makes the handle invalid.
  impl_->freeBody(id.index);
}

// The empty operation name keeps the lookup silent: asking about a stale handle is a normal
// question here, not an error.
bool World2D::isValid(BodyId body) const { return impl_->body(body, {}) != nullptr; }

uint64_t World2D::owner(BodyId id) const {
  const BodyRec* b = impl_->body(id, "owner");
  return b ? b->owner : 0;
}

StringId World2D::tag(BodyId id) const {
  const BodyRec* b = impl_->body(id, "tag");
  return b ? b->tag : 0;
}

void World2D::setTag(BodyId id, StringId tag) {
  if (BodyRec* b = impl_->body(id, "setTag")) b->tag = tag;
}

void World2D::setEnabled(BodyId id, bool enabled) {
  // Disabling makes Box2D destroy the body's contacts. The End events of touching pairs wait in
  // incoming_ and show up in events() after the next step.
  if (BodyRec* b = impl_->body(id, "setEnabled")) b->body->SetEnabled(enabled);
}

bool World2D::isEnabled(BodyId id) const {
  const BodyRec* b = impl_->body(id, "isEnabled");
  return b && b->body->IsEnabled();
}

BodyType World2D::type(BodyId id) const {
  const BodyRec* b = impl_->body(id, "type");
  // Static is the answer for a stale or null handle as well, so it does not prove that the body
  // exists.
  return b ? typeFromB2(b->body->GetType()) : BodyType::Static;
}

void World2D::setType(BodyId id, BodyType type) {
  BodyRec* b = impl_->body(id, "setType");
  // Setting the type the body already has changes nothing: its velocity, contacts and pending move
  // all stay.
  if (!b || b->body->GetType() == typeToB2(type)) return;
  b->body->SetType(typeToB2(type));
  // Box2D keeps a kinematic body's velocity across the switch; a ball taken back to its start must not drift.
  b->body->SetLinearVelocity(b2Vec2(0, 0));
  b->body->SetAngularVelocity(0);
  // A target set for the old type would otherwise be carried out under the new one, as a jump
  // instead of a journey or the reverse.
  b->hasMove = false;
}

Vector2 World2D::position(BodyId id) const {
  const BodyRec* b = impl_->body(id, "position");
  return b ? fromB2(b->body->GetPosition()) : Vector2{};
}

float World2D::angle(BodyId id) const {
  const BodyRec* b = impl_->body(id, "angle");
  return b ? b->body->GetAngle() : 0.0f;
}

void World2D::setTransform(BodyId id, Vector2 position, float angle) {
  BodyRec* b = impl_->body(id, "setTransform");
  if (!b) return;
  if (!finite(position) || !std::isfinite(angle)) {
    log::get("physics2d")->error("setTransform: the pose is not finite; the body stays where it is");
    return;
  }
  b->body->SetTransform(toB2(position), angle);
  b->body->SetAwake(true);
  // The later call wins: a target left by movePosition() would pull the body away from this pose
  // in the next step.
  b->hasMove = false;
}

void World2D::movePosition(BodyId id, Vector2 position) {
  BodyRec* b = impl_->body(id, "movePosition");
  if (!b) return;
  if (!finite(position)) {
    log::get("physics2d")->error("movePosition: the target is not finite; not moved");
    return;
  }
  // Nothing moves yet, so position() gives the old place until the next step. Of several calls
  // before that step the last target counts.
  b->hasMove = true;
  b->moveTarget = position;
}

Vector2 World2D::velocity(BodyId id) const {
  const BodyRec* b = impl_->body(id, "velocity");
  return b ? fromB2(b->body->GetLinearVelocity()) : Vector2{};
}

void World2D::setVelocity(BodyId id, Vector2 v) {
  BodyRec* b = impl_->body(id, "setVelocity");
  // A static body has no velocity to set; it is left alone without a log line.
  if (!b || b->body->GetType() == b2_staticBody) return;
  b->body->SetLinearVelocity(toB2(v));
  // Needed for a zero velocity, which does not wake a sleeping body in Box2D by itself.
  b->body->SetAwake(true);
}

float World2D::angularVelocity(BodyId id) const {
  const BodyRec* b = impl_->body(id, "angularVelocity");
  return b ? b->body->GetAngularVelocity() : 0.0f;
}

void World2D::setAngularVelocity(BodyId id, float w) {
  BodyRec* b = impl_->body(id, "setAngularVelocity");
  if (!b || b->body->GetType() == b2_staticBody) return;
  b->body->SetAngularVelocity(w);
  b->body->SetAwake(true);
}

// An impulse changes the velocity at once: 2 N s on 0.5 kg adds 4 m/s. A force is collected and
// applied over the next step: 2 N on the same body with dt 0.02 adds 0.08 m/s, so it has to be
// added again before each step to keep pushing.
void World2D::addForce(BodyId id, Vector2 force, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addForce");
  if (!b) return;
  if (mode == ForceMode::Impulse)
    b->body->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    b->body->ApplyForceToCenter(toB2(force), true);
}

// The point is in world coordinates. With the point 0.5 m to the right of the centre of mass, a
// force of (0, 2) gives a torque of 0.5 * 2 = 1 N m, counterclockwise.
void World2D::addForceAtPosition(BodyId id, Vector2 force, Vector2 point, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addForceAtPosition");
  if (!b) return;
  if (mode == ForceMode::Impulse)
    b->body->ApplyLinearImpulse(toB2(force), toB2(point), true);
  else
    b->body->ApplyForce(toB2(force), toB2(point), true);
}

// As with addForce(), an impulse changes the spin at once, while a torque acts over the next step.
// Both are divided by the rotational inertia, so a body with fixed rotation does not turn.
void World2D::addTorque(BodyId id, float torque, ForceMode mode) {
  BodyRec* b = impl_->body(id, "addTorque");
  if (!b) return;
  if (mode == ForceMode::Impulse)
    b->body->ApplyAngularImpulse(torque, true);
  else
    b->body->ApplyTorque(torque, true);
}

float World2D::mass(BodyId id) const {
  const BodyRec* b = impl_->body(id, "mass");
  return b ? b->body->GetMass() : 0.0f;
}

Vector2 World2D::worldCenterOfMass(BodyId id) const {
  const BodyRec* b = impl_->body(id, "worldCenterOfMass");
  return b ? fromB2(b->body->GetWorldCenter()) : Vector2{};
}

float World2D::gravityScale(BodyId id) const {
  const BodyRec* b = impl_->body(id, "gravityScale");
  return b ? b->body->GetGravityScale() : 0.0f;
}

void World2D::setGravityScale(BodyId id, float scale) {
  BodyRec* b = impl_->body(id, "setGravityScale");
  if (!b) return;
  b->body->SetGravityScale(scale);
  // Box2D does not wake a body for a new scale, and a sleeping one would go on hanging where it
  // is.
  b->body->SetAwake(true);
}

float World2D::linearDamping(BodyId id) const {
  const BodyRec* b = impl_->body(id, "linearDamping");
  return b ? b->body->GetLinearDamping() : 0.0f;
}

void World2D::setLinearDamping(BodyId id, float damping) {
  // The comparison is false for NaN as well as for negative values, so both become 0.
  if (BodyRec* b = impl_->body(id, "setLinearDamping")) b->body->SetLinearDamping(damping > 0 ? damping : 0.0f);
}

void World2D::setFixedRotation(BodyId id, bool fixed) {
  // Box2D also stops the current spin when this changes.
  if (BodyRec* b = impl_->body(id, "setFixedRotation")) b->body->SetFixedRotation(fixed);
}

bool World2D::isAwake(BodyId id) const {
  const BodyRec* b = impl_->body(id, "isAwake");
  return b && b->body->IsAwake();
}

void World2D::sleep(BodyId id) {
  BodyRec* b = impl_->body(id, "sleep");
  if (!b) return;
  b->body->SetAwake(false);
  // Without this the next step would carry out the pending move and wake the body again.
  b->hasMove = false;
}

void World2D::wakeUp(BodyId id) {
  if (BodyRec* b = impl_->body(id, "wakeUp")) b->body->SetAwake(true);
}

void World2D::setSleepingAllowed(BodyId id, bool allowed) {
  // Forbidding sleep also wakes a body that is asleep now.
  if (BodyRec* b = impl_->body(id, "setSleepingAllowed")) b->body->SetSleepingAllowed(allowed);
}

}  // namespace zk::physics2d
