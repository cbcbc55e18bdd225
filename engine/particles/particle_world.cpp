#include "engine/particles/particle_world.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace zk {

int ParticleWorld::totalParticles() const {
  int n = 0;
  for (const ParticleSystem* s : systems_) n += int(s->particleCount());
  return n;
}

uint32_t ParticleWorld::nextSeed() {
  Random::State s = world_->random().state();
  // A 32-bit mix (murmur3 finaliser) of the state and the counter.
  uint32_t h = s.x ^ (s.y * 0x9e3779b9u) ^ (s.z << 7) ^ (s.w >> 3) ^ (++seedCounter_ * 0x85ebca6bu);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

void ParticleWorld::render() {
  float dt = world_->time().deltaTime;
  // Systems never enable or disable others while simulating, so the list is stable here.
  for (ParticleSystem* s : systems_)
    if (s->isActiveAndEnabled()) s->simulate(dt);
}

}  // namespace zk
