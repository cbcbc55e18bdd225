#pragma once
// A particle emitter on a game object. Systems are simulated once per frame after the late updates (by the
// ParticleWorld, headless too), with the world's scaled time, so effects pause with the game. Every system
// draws its random numbers from its own generator seeded from the world's, so a run with the same seed gives
// the same particles without disturbing the game's own random sequence.
//
// Alive: a system is alive while it plays (a looping one until stopped; a one-shot one until its cycle
// ends) or holds live particles. Switching emission off does not stop it: a looping spray with emission off
// stays alive and emits again when switched back on.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/random.h"
#include "engine/particles/particle_settings.h"

namespace zk {

struct SpawnFrame;

struct Particle {
  Vector3 position;  // in the system's space (local or world)
  Vector3 velocity;
  float age = 0, lifetime = 1;
  float startSize = 1, size = 1;
  float rotation = 0, rotationSpeed = 0;  // degrees
  Color startColor, color;
};

class ParticleSystem : public Component {
  static inline bool visualsNeeded_ = true;

 public:
  // Whether particles' motion, size and colour are computed: a renderer switches it on; headless runs keep
  // only the ages, which decide whether a system is alive.
  static void setVisualsNeeded(bool needed) { visualsNeeded_ = needed; }
  static bool visualsNeeded() { return visualsNeeded_; }

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Starts (or restarts) the cycle from its beginning; existing particles live on.
  void play();
  // Stops emitting; live particles finish their lives unless `clear` is set.
  void stop(bool clear = false);
  // Removes every live particle.
  void clear();
  // Emits n particles at once, whether playing or not (respects the particle budget).
  void emit(int n);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && settings_.emissionEnabled && !cycleDone(); }
  // See the header comment. With children, any system in the object's subtree keeps it alive.
  bool isAlive(bool withChildren = true) const;

  bool emissionEnabled() const { return settings_.emissionEnabled; }
  void setEmissionEnabled(bool on) { settings_.emissionEnabled = on; }
  // Switching space keeps particles where they are on screen.
  void setSimulationSpace(ParticleSpace space);

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Replaces the generator's seed (for tests and replays).
  void setSeed(uint32_t seed) { random_.setSeed(seed); }

  // Advances by dt seconds: emits, moves and ages particles. The ParticleWorld calls it every frame.
  void simulate(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool cycleDone() const { return !settings_.looping && time_ >= settings_.duration; }
  void spawn(int n, const SpawnFrame& frame);
  int budgetLeft() const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  float delayLeft_ = 0;
  float time_ = 0;  // into the cycle
  float rateCarry_ = 0, distanceCarry_ = 0;
  std::vector<int> burstFired_;  // per burst: cycles fired in this cycle
  Vector3 lastPosition_;
  bool hasLastPosition_ = false;
};

}  // namespace zk
