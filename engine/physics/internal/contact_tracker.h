#pragma once
// Turns the contact manifolds of one step into enter/stay/exit events per pair of colliders.
//
// Each step the touching pairs are gathered into a list sorted by pair key and merged with the previous step's
// list: new pairs enter, pairs in both stay, missing pairs exit. A pair whose collider was removed simply goes
// missing, so its exit comes after the next step, and no pointer into removed objects is ever kept.
#include <cstdint>
#include <vector>

#include "engine/physics/contact_event.h"

class btDispatcher;

namespace zk::physics::internal {

class WorldImpl;

class ContactTracker {
 public:
  void collect(const WorldImpl& world, btDispatcher& dispatcher);
  const std::vector<ContactEvent>& events() const { return events_; }

 private:
  struct Side {
    ColliderId collider;
    BodyId body;
    uint64_t owner = 0, bodyOwner = 0;
  };
  struct Key {
    uint64_t a = 0, b = 0;
    ContactKind kind = ContactKind::Collision;
    auto operator<=>(const Key&) const = default;
  };
  // The touching points of one collider pair found in one manifold (points in scratch_).
  struct Raw {
    Key key;
    Side a, b;
    Vector3 relativeVelocity;
    uint32_t sequence = 0;
    uint32_t first = 0, count = 0;
  };
  struct Pair {
    Key key;
    Side a, b;
    Vector3 relativeVelocity;
    uint32_t first = 0, count = 0;
  };

  void emit(const Pair& pair, ContactPhase phase, bool withPoints);

  std::vector<Raw> raw_;
  std::vector<Pair> current_, previous_;
  std::vector<ContactPoint> scratch_, points_;
  std::vector<ContactEvent> events_;
};

}  // namespace zk::physics::internal
