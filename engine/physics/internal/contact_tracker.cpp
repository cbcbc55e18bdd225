/*
 * Reduces Bullet's manifolds to one record per touching collider pair and compares those records
 * with the last step's. Entries go from raw_, one per manifold or per compound point, through a
 * sort into current_, where entries of equal key join and their points become one run in points_.
 * The merge then walks previous_ and current_ side by side and hands each pair to emit(). It has
 * to run after the simulation step, while the manifolds and the bodies' preStepVelocity still
 * describe it.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"

namespace zk::physics::internal {

// Clears raw_ and scratch_ but leaves previous_ alone, since that is the only memory of the last
// step.
void ContactTracker::collect(const WorldImpl& world, btDispatcher& dispatcher) {
  raw_.clear();
  scratch_.clear();
  auto side = [&](const ObjectInfo& info, uint32_t collider) {
    Side s;
    s.collider = world.colliderId(collider);
    s.owner = world.colliders_[collider].owner;
    if (info.body != kNone) {
      s.body = world.bodyId(info.body);
      s.bodyOwner = world.bodies_[info.body].owner;
    }
    return s;
  };
  // A static collider counts as standing still, so the relative velocity against it is the other
  // body's own.
  auto velocity = [&](const ObjectInfo& info) {
    return info.body == kNone ? Vector3::zero() : world.bodies_[info.body].preStepVelocity;
  };

  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (n == 0 || !world.owns(o0) || !world.owns(o1)) continue;
    ObjectInfo i0 = world.info(o0);
    ObjectInfo i1 = world.info(o1);
    bool trigger = i0.trigger || i1.trigger;
    // A kinematic body resting on static ground, for instance, yields no collision event.
    if (!trigger && !i0.dynamic && !i1.dynamic) continue;
    // Triggers report true overlap only; solid pairs count from a small gap so resting does not flicker.
    float reach = trigger ? 0.0f : kContactOffset;
    // A is the trigger (triggers) or the dynamic side (collisions); ties go to the lower handle.
    bool prefer0 = trigger ? i0.trigger : i0.dynamic;
    bool prefer1 = trigger ? i1.trigger : i1.dynamic;
    // Without compounds the whole manifold is one collider pair; with them, each point names its children.
    bool perPoint = world.isCompound(o0) || world.isCompound(o1);
    // Points at the entry now receiving points. It is reassigned whenever raw_ grows, so it stays
    // valid while points are added.
    Raw* open = nullptr;
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > reach) continue;
      if (!open || perPoint) {
        uint32_t c0 = world.colliderAt(o0, pt.m_index0);
        uint32_t c1 = world.colliderAt(o1, pt.m_index1);
        if (c0 == kNone || c1 == kNone) continue;
        Raw& r = raw_.emplace_back();
        r.a = side(i0, c0);
        r.b = side(i1, c1);
        r.relativeVelocity = velocity(i0) - velocity(i1);
        // Both sides dynamic with packed handles 7 and 3: both are preferred, 3 is lower, so the
        // sides swap and the velocity changes sign with them.
        if (prefer1 && (!prefer0 || r.b.collider.packed() < r.a.collider.packed())) {
          std::swap(r.a, r.b);
          r.relativeVelocity = -r.relativeVelocity;
        }
        r.key = {r.a.collider.packed(), r.b.collider.packed(), trigger ? ContactKind::Trigger : ContactKind::Collision};
        // Keeps discovery order among equal keys, because std::sort is not stable.
        r.sequence = uint32_t(raw_.size());
        r.first = uint32_t(scratch_.size());
        open = &r;
      }
      if (trigger) continue;  // overlap is all a trigger reports
      // Bullet's normal points from object 1 toward object 0, so it is negated when the swap made
      // object 1 side A.
      bool flip = open->a.collider != world.colliderId(world.colliderAt(o0, pt.m_index0));
      ContactPoint& c = scratch_.emplace_back();
      c.point = toZk((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      c.normal = toZk(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);  // from B toward A
      c.separation = pt.getDistance();
      ++open->count;
    }
  }
  if (raw_.size() > 1) {
    std::sort(raw_.begin(), raw_.end(),
              [](const Raw& x, const Raw& y) { return x.key < y.key || (x.key == y.key && x.sequence < y.sequence); });
  }

  current_.clear();
  points_.clear();
  for (const Raw& r : raw_) {
    // Two compound points on the same pair arrive as two entries with one key. The first supplies
    // the velocity and the later ones only add points.
    if (current_.empty() || current_.back().key != r.key) {
      current_.push_back({r.key, r.a, r.b, r.relativeVelocity, uint32_t(points_.size()), 0});
    }
    points_.insert(points_.end(), scratch_.begin() + r.first, scratch_.begin() + r.first + r.count);
    current_.back().count += r.count;
  }

  // points_ is complete by now; growing it after a span was handed out could leave that span
  // dangling.
  events_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    // Previous keys {2, 5} against current {5, 8}: 2 exits, 5 stays, 8 enters.
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      emit(previous_[i++], ContactPhase::Exit, false);
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      emit(current_[j++], ContactPhase::Enter, true);
    } else {
      emit(current_[j++], ContactPhase::Stay, true);
      ++i;
    }
  }
  previous_.swap(current_);
}

void ContactTracker::emit(const Pair& pair, ContactPhase phase, bool withPoints) {
  ContactEvent e;
  e.kind = pair.key.kind;
  e.phase = phase;
  e.colliderA = pair.a.collider;
  e.colliderB = pair.b.collider;
  e.bodyA = pair.a.body;
  e.bodyB = pair.b.body;
  e.ownerA = pair.a.owner;
  e.ownerB = pair.b.owner;
  e.bodyOwnerA = pair.a.bodyOwner;
  e.bodyOwnerB = pair.b.bodyOwner;
  e.relativeVelocity = pair.relativeVelocity;
  // An exiting pair's first and count refer to the last step's points, which are gone, so it gets
  // no span.
  if (withPoints && pair.count > 0) e.contacts = std::span<const ContactPoint>(points_.data() + pair.first, pair.count);
  events_.push_back(e);
}

}  // namespace zk::physics::internal
