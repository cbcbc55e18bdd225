/*
 * Keeps tables of body and collider records behind generation-checked handles, runs the Box2D step
 * and turns its contact callbacks into event lists. A handle is compared with the record in its
 * slot, so an old handle does not reach the next object placed there. Callbacks append to
 * incoming_, between steps too; step() swaps that list into events_ and then adds the Stay events.
 * The callbacks find the records through the slots in the user data, so a slot may be freed only
 * after Box2D has ended its contacts.
 */
#include "engine/physics2d/internal/world2d_impl.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace zk::physics2d::internal {

namespace {
// Box2D's own recommendation for games; more iterations buy stiffer stacks, not a better board.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

World2DImpl::World2DImpl(Vector2 gravity) : world_(toB2(gravity)) {
  world_.SetContactListener(this);
  bodies_.reserve(128);
  colliders_.reserve(128);
  events_.reserve(64);
  incoming_.reserve(64);
  begunThisStep_.reserve(16);
}

// world_ is declared before the vectors and so destroyed after them; a callback at that point
// would read records that are gone.
World2DImpl::~World2DImpl() {
  // b2World frees its bodies itself; no contact ends are wanted on the way out.
  world_.SetContactListener(nullptr);
}

BodyRec* World2DImpl::body(BodyId id, std::string_view op) {
  return const_cast<BodyRec*>(std::as_const(*this).body(id, op));
}

const BodyRec* World2DImpl::body(BodyId id, std::string_view op) const {
  if (id.generation != 0 && id.index < bodies_.size()) {
    const BodyRec& b = bodies_[id.index];
    // A freed slot keeps its generation, so the null pointer is what rejects a handle whose object
    // is gone but whose slot is not reused yet.
    if (b.body && b.generation == id.generation) return &b;
  }
  if (!op.empty()) log::get("physics2d")->warn("{}: {} body handle", op, id.valid() ? "stale" : "null");
  return nullptr;
}

ColliderRec* World2DImpl::collider(ColliderId id, std::string_view op) {
  return const_cast<ColliderRec*>(std::as_const(*this).collider(id, op));
}

const ColliderRec* World2DImpl::collider(ColliderId id, std::string_view op) const {
  if (id.generation != 0 && id.index < colliders_.size()) {
    const ColliderRec& c = colliders_[id.index];
    if (c.fixture && c.generation == id.generation) return &c;
  }
  if (!op.empty()) log::get("physics2d")->warn("{}: {} collider handle", op, id.valid() ? "stale" : "null");
  return nullptr;
}

namespace {
template <class Rec>
uint32_t takeSlot(std::vector<Rec>& recs, std::vector<uint32_t>& free) {
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = uint32_t(recs.size());
    // Growing the table can move its records: a record pointer or reference must not be kept
    // across an allocation in the same table.
    recs.emplace_back();
  }
  // A new slot goes from 0 to 1, a reused one from 1 to 2, which makes handles to the former
  // object stale. After 4294967295 the sum wraps to 0, the null generation, so 1 is taken instead.
  uint32_t generation = recs[slot].generation + 1;
  recs[slot] = Rec{};
  recs[slot].generation = generation == 0 ? 1 : generation;
  return slot;
}
}  // namespace

uint32_t World2DImpl::allocateBody() {
  ++liveBodies_;
  return takeSlot(bodies_, freeBodies_);
}

void World2DImpl::freeBody(uint32_t slot) {
  bodies_[slot].body = nullptr;
  freeBodies_.push_back(slot);
  --liveBodies_;
}

uint32_t World2DImpl::allocateCollider() {
  ++liveColliders_;
  return takeSlot(colliders_, freeColliders_);
}

void World2DImpl::freeCollider(uint32_t slot) {
  colliders_[slot].fixture = nullptr;
  freeColliders_.push_back(slot);
  --liveColliders_;
}

void World2DImpl::step(float dt) {
  for (BodyRec& b : bodies_) {
    if (!b.body || !b.hasMove) continue;
    if (b.body->GetType() == b2_kinematicBody) {
      // Travelling rather than jumping, so that the body pushes what lies on its way.
      b.velocityBeforeMove = b.body->GetLinearVelocity();
      // A target 0.5 m away with dt 0.02 gives 25 m/s, which covers the 0.5 m in this one step.
      b.body->SetLinearVelocity(toB2((b.moveTarget - fromB2(b.body->GetPosition())) / dt));
    } else {
      b.body->SetTransform(toB2(b.moveTarget), b.body->GetAngle());
      b.body->SetAwake(true);
      b.hasMove = false;
    }
  }
  begunThisStep_.clear();
  stepping_ = true;
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  // hasMove is still set on the kinematic bodies alone; they get back the velocity they had before
  // the move.
  for (BodyRec& b : bodies_) {
    if (!b.body || !b.hasMove) continue;
    b.body->SetLinearVelocity(b.velocityBeforeMove);
    b.hasMove = false;
  }
  // Ends from between the steps come first, then this step's begins and ends in Box2D's order.
  events_.swap(incoming_);
  // Now holds the events of the step before; clearing keeps its capacity for the next callbacks.
  incoming_.clear();
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    const b2Body* a = c->GetFixtureA()->GetBody();
    const b2Body* b = c->GetFixtureB()->GetBody();
    // Like Box2D's own contact update: a pair where neither side is awake and movable is not looked at.
    bool moving = (a->IsAwake() && a->GetType() != b2_staticBody) || (b->IsAwake() && b->GetType() != b2_staticBody);
    if (!moving) continue;
    // A pair that began in this step already has its Begin event and would otherwise get a Stay as
    // well.
    if (std::find(begunThisStep_.begin(), begunThisStep_.end(), c) != begunThisStep_.end()) continue;
    events_.push_back(describe(c, ContactPhase::Stay));
  }
}

void World2DImpl::BeginContact(b2Contact* contact) {
  if (stepping_) begunThisStep_.push_back(contact);
  incoming_.push_back(describe(contact, ContactPhase::Begin));
}

void World2DImpl::EndContact(b2Contact* contact) { incoming_.push_back(describe(contact, ContactPhase::End)); }

ContactEvent World2DImpl::describe(b2Contact* contact, ContactPhase phase) const {
  ContactEvent e;
  e.phase = phase;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  e.sensor = fa->IsSensor() || fb->IsSensor();
  auto side = [&](b2Fixture* f, ColliderId& collider, BodyId& body, StringId& tag, uint64_t& owner) {
    auto slot = uint32_t(f->GetUserData().pointer);
    const ColliderRec& c = colliders_[slot];
    collider = colliderId(slot);
    body = bodyId(c.body);
    tag = bodies_[c.body].tag;
    owner = c.owner;
  };
  side(fa, e.colliderA, e.bodyA, e.tagA, e.ownerA);
  side(fb, e.colliderB, e.bodyB, e.tagB, e.ownerB);
  if (phase != ContactPhase::End && !e.sensor) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 sum(0, 0);
    for (int i = 0; i < n; ++i) sum += m.points[i];
    // Points at (0, 0) and (2, 0) give (1, 0).
    if (n > 0) e.point = fromB2(sum) / float(n);
    e.normal = fromB2(m.normal);
  }
  return e;
}

}  // namespace zk::physics2d::internal
