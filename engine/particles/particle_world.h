#pragma once
// The per-world registry of enabled particle systems. It simulates them once per frame, after the late
// updates (so they start from the frame's final transforms) and before drawing, in headless runs too.
// It also holds the budget shared by every system, so a burst of effects cannot grow without bound.
#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"

namespace zk {

class World;
class ParticleSystem;

class ParticleWorld : public WorldSystem {
 public:
  explicit ParticleWorld(World& world) : world_(&world) {}

  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  // Live particles over every registered system.
  int totalParticles() const;
  int budget() const { return budget_; }
  void setBudget(int maxParticles) { budget_ = maxParticles > 0 ? maxParticles : 0; }

  // A seed for a new system: derived from the world generator's state and a counter, without drawing from
  // it, so adding effects never shifts the game's random numbers.
  uint32_t nextSeed();

  void render() override;

 private:
  friend class ParticleSystem;
  World* world_;
  std::vector<ParticleSystem*> systems_;
  int budget_ = 6000;
  uint32_t seedCounter_ = 0;
};

}  // namespace zk
