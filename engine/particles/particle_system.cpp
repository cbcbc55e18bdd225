/*
 * Runs one particle emitter: enabling it enters it in the ParticleWorld's list, and each simulate
 * call ages and moves the live particles, then works out how many are due and spawns them. Because
 * spawning comes last, newborn particles are not aged in the frame of their birth. Fractions of a
 * particle carry over between frames in rateCarry_ and distanceCarry_, and burstFired_ remembers
 * which bursts have gone off in the cycle. Manual emit calls share the spawn path and its budget,
 * but bypass the cycle.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_world.h"

namespace zk {

// Keys must be in ascending time order, as the first key at or after t ends the blend. With keys
// at 0.2 and 0.6, t = 0.3 blends a quarter of the way; outside the keys the end colours hold.
Color evaluateGradient(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); i++)
    if (t <= keys[i].time) {
      const ColorKey& a = keys[i - 1];
      const ColorKey& b = keys[i];
      float span = b.time - a.time;
      return Color::lerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  return keys.back().color;
}

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Two unit vectors across `axis`.
void basis(Vector3 axis, Vector3& u, Vector3& v) {
  // Crossing with a helper nearly parallel to the axis would give a vector too short to normalise
  // well, so a steep axis uses right instead of up. The axis must be a unit vector, which makes v
  // one too.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  u = Vector3::cross(helper, axis).normalized();
  v = Vector3::cross(axis, u);
}

}  // namespace

// Where new particles are born this frame: the system's world pose now and at the previous frame.
struct SpawnFrame {
  Vector3 position, previous;
  Quaternion rotation;
  Vector3 scale;
};

void ParticleSystem::awake() { random_.setSeed(world().system<ParticleWorld>().nextSeed()); }

void ParticleSystem::onEnable() {
  auto& list = world().system<ParticleWorld>().systems_;
  // The search keeps a system from being listed twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (settings_.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  // findSystem may return null, in which case there is no list to leave. Particles are cleared
  // either way, so enabling again starts empty.
  if (ParticleWorld* w = world().findSystem<ParticleWorld>()) std::erase(w->systems_, this);
  stop(true);
}

// Resets the cycle but not the random generator, so a restart continues the sequence and gives
// different particles.
void ParticleSystem::play() {
  playing_ = true;
  time_ = 0;
  delayLeft_ = std::max(settings_.startDelay, 0.0f);
  rateCarry_ = distanceCarry_ = 0;
  burstFired_.assign(settings_.bursts.size(), 0);
  // Forgets the old position, so a system moved between plays does not emit a trail across the
  // gap.
  hasLastPosition_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  return gameObject()->anyComponentInChildren<ParticleSystem>(
      [this](const ParticleSystem* s) { return s != this && (s->playing_ || !s->particles_.empty()); });
}

// Converts the live particles before the setting changes. Writing the space through settings()
// would skip this and reinterpret their stored coordinates.
void ParticleSystem::setSimulationSpace(ParticleSpace space) {
  if (space == settings_.space) return;
  const Transform& t = transform();
  for (Particle& p : particles_) {
    if (space == ParticleSpace::World) {
      p.position = t.transformPoint(p.position);
      p.velocity = t.transformDirection(p.velocity);
    } else {
      p.position = t.inverseTransformPoint(p.position);
      p.velocity = t.inverseTransformDirection(p.velocity);
    }
  }
  settings_.space = space;
}

int ParticleSystem::budgetLeft() const {
  // Negative if maxParticles was lowered below the live count; the final max turns that into 0.
  // With 50 left here and 20 left in the shared budget, 20 may be born.
  int own = settings_.maxParticles - int(particles_.size());
  const ParticleWorld* w = gameObject() ? world().findSystem<ParticleWorld>() : nullptr;
  int shared = w ? w->budget() - w->totalParticles() : own;
  return std::max(0, std::min(own, shared));
}

void ParticleSystem::emit(int n) {
  const Transform& t = transform();
  Vector3 p = t.position();
  // Both positions are the same, so a manual burst is not spread along a path.
  spawn(n, SpawnFrame{p, p, t.rotation(), t.lossyScale()});
}

void ParticleSystem::spawn(int n, const SpawnFrame& frame) {
  n = std::min(n, budgetLeft());
  if (n <= 0) return;
  // Room for the system's whole budget at once: a burst bigger than any before never reallocates mid-game.
  if (particles_.capacity() < size_t(settings_.maxParticles)) particles_.reserve(size_t(settings_.maxParticles));
  const ParticleSettings& s = settings_;
  Vector3 axis = s.direction.normalized();
  if (axis.sqrMagnitude() == 0) axis = Vector3::forward();
  Vector3 u, v;
  basis(axis, u, v);
  auto randomUnit = [&] {
    for (int i = 0; i < 8; i++) {
      // Keeping only points inside the unit ball makes directions uniform; normalising points of
      // the whole cube would favour its corners. About half are kept, so all eight tries fail
      // roughly once in 380 calls, and the axis then stands in. Braces fix the order of the draws,
      // which a repeatable sequence needs.
      Vector3 d{random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)};
      float m = d.sqrMagnitude();
      if (m > 1e-4f && m <= 1) return d.normalized();
    }
    return axis;
  };
  for (int i = 0; i < n; i++) {
    Vector3 pos, dir = axis;
    switch (s.shape) {
      case EmitShape::Point:
        break;
      case EmitShape::Sphere:
      case EmitShape::Hemisphere: {
        dir = randomUnit();
        if (s.shape == EmitShape::Hemisphere && Vector3::dot(dir, axis) < 0) dir = -dir;
        // The cube root spreads births evenly through the volume: a draw of 0.125 lands at half
        // the radius. Without it they would crowd the centre.
        pos = dir * (s.radius * std::cbrt(random_.value()));
        break;
      }
      case EmitShape::Cone: {
        // The square root gives even density over the disc; a draw of 0.25 lands at half the
        // radius.
        float r = std::sqrt(random_.value());
        float phi = random_.range(0.0f, 2 * mathf::kPi);
        Vector3 radial = u * std::cos(phi) + v * std::sin(phi);
        pos = radial * (r * s.radius);
        // At half the radius, a 25 degree cone tilts the particle by 12.5 degrees.
        float theta = s.angle * mathf::kDeg2Rad * r;  // the rim leans out the most
        dir = axis * std::cos(theta) + radial * std::sin(theta);
        break;
      }
      case EmitShape::Circle: {
        float phi = random_.range(0.0f, 2 * mathf::kPi);
        dir = u * std::cos(phi) + v * std::sin(phi);
        pos = dir * s.radius;
        break;
      }
      case EmitShape::Box:
        pos = {random_.range(-0.5f, 0.5f) * s.boxSize.x, random_.range(-0.5f, 0.5f) * s.boxSize.y,
               random_.range(-0.5f, 0.5f) * s.boxSize.z};
        break;
    }
    // Takes extra draws only when enabled, so changing this setting also shifts the random values
    // that follow.
    if (s.randomizeDirection > 0) dir = Vector3::lerp(dir, randomUnit(), s.randomizeDirection).normalized();
    Particle p;
    p.velocity = dir * random_.range(s.startSpeed.min, s.startSpeed.max);
    // The floor keeps age / lifetime finite in simulate.
    p.lifetime = std::max(random_.range(s.startLifetime.min, s.startLifetime.max), 1e-3f);
    p.startSize = p.size = random_.range(s.startSize.min, s.startSize.max);
    p.rotation = random_.range(s.startRotation.min, s.startRotation.max);
    p.rotationSpeed = random_.range(s.rotationSpeed.min, s.rotationSpeed.max);
    // A single draw serves all channels, so the colour lies on the line between the two.
    p.startColor = Color::lerpUnclamped(s.startColor, s.startColorAlt, random_.value());
    if (s.space == ParticleSpace::World) {
      // Spread births along the way the system moved this frame, so fast trails stay continuous.
      float along = n > 1 ? float(i) / float(n) : 1.0f;
      // Four births start at 0, 0.25, 0.5 and 0.75 of the way; the end point is left for the next
      // frame's first. A lone particle starts at the current position.
      Vector3 origin = Vector3::lerpUnclamped(frame.previous, frame.position, along);
      p.position = origin + frame.rotation * Vector3::scale(pos, frame.scale);
      // The system's scale stretches birth positions but not speeds.
      p.velocity = frame.rotation * p.velocity;
    } else {
      p.position = pos;
    }
    float size = s.sizeOverLifetime.length() > 0 ? s.sizeOverLifetime.evaluate(0) : 1.0f;
    p.size = p.startSize * size;
    p.color = multiply(p.startColor, evaluateGradient(s.colorOverLifetime, 0));
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  // Written this way round so that a NaN dt is rejected too.
  if (!(dt > 0)) return;
  const ParticleSettings& s = settings_;
  const Transform& t = transform();

  // Age and move what is alive.
  Vector3 gravity = Vector3::down() * (9.81f * s.gravityModifier);
  // Local particles need gravity in the system's axes, or it would tilt with the object.
  if (s.space == ParticleSpace::Local) gravity = t.inverseTransformDirection(gravity);
  // The clamp lets strong drag or a long frame stop a particle, never reverse it: drag 2 over 0.1
  // s keeps 0.8 of the velocity.
  const float keep = std::max(0.0f, 1.0f - s.drag * dt);
  const bool sizeCurve = s.sizeOverLifetime.length() > 0;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Fills the gap with the last particle instead of shifting the rest, so order is not kept. i
      // stays put because the moved particle has not been aged yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    i++;
    // Without a renderer only ages matter (whether a system is alive); the look is skipped.
    if (!visualsNeeded_) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    float life = p.age / p.lifetime;
    p.size = p.startSize * (sizeCurve ? s.sizeOverLifetime.evaluate(life) : 1.0f);
    p.color = multiply(p.startColor, evaluateGradient(s.colorOverLifetime, life));
  }

  if (!playing_) return;
  float step = dt;
  if (delayLeft_ > 0) {
    delayLeft_ -= step;
    if (delayLeft_ > 0) return;
    // The part of the frame left after the delay counts toward the cycle: 0.05 s of delay in a
    // 0.08 s frame leaves a step of 0.03 s.
    step = -delayLeft_;
    delayLeft_ = 0;
  }

  SpawnFrame frame{t.position(), t.position(), t.rotation(), t.lossyScale()};
  if (hasLastPosition_) frame.previous = lastPosition_;
  float moved = hasLastPosition_ ? Vector3::distance(frame.previous, frame.position) : 0.0f;
  lastPosition_ = frame.position;
  hasLastPosition_ = true;

  // The minimum keeps the wrapping loop below from running forever on a zero duration.
  const float duration = std::max(s.duration, 1e-3f);
  int count = 0;
  // Emission over the cycle time [t0, t1), split where a looping cycle wraps.
  auto emitSpan = [&](float t0, float t1) {
    rateCarry_ += s.rateOverTime * (t1 - t0);
    for (size_t b = 0; b < s.bursts.size(); b++) {
      const ParticleBurst& burst = s.bursts[b];
      // The fired count, not t0, decides what is due, so a burst exactly at t1 waits for the next
      // span. An interval of 0 fires all its cycles together.
      while (burstFired_[b] < burst.cycles) {
        float at = burst.time + float(burstFired_[b]) * std::max(burst.interval, 0.0f);
        if (at >= t1 || at >= duration) break;
        // Bursts are never skipped: a long frame fires every one it passed.
        burstFired_[b]++;
        count += burst.count;
      }
    }
  };
  // The burst list can be edited through settings() while playing; the counters must match its
  // size before they are indexed.
  if (burstFired_.size() != s.bursts.size()) burstFired_.assign(s.bursts.size(), 0);
  float t0 = time_;
  time_ += step;
  if (s.looping) {
    // With a duration of 1, going from 0.9 by 0.3 emits for [0.9, 1), clears the burst counters,
    // then emits for [0, 0.2).
    while (time_ >= duration) {
      emitSpan(t0, duration);
      time_ -= duration;
      t0 = 0;
      std::fill(burstFired_.begin(), burstFired_.end(), 0);
    }
    emitSpan(t0, time_);
  } else {
    emitSpan(std::min(t0, duration), std::min(time_, duration));
  }
  if (s.emissionEnabled) {
    int fromRate = int(rateCarry_);
    distanceCarry_ += moved * s.rateOverDistance;
    int fromDistance = int(distanceCarry_);
    distanceCarry_ -= float(fromDistance);
    count += fromRate + fromDistance;
    // Births beyond the budget are dropped, not carried to a later frame.
    spawn(count, frame);
  } else {
    distanceCarry_ = 0;
  }
  // Keeps only the fraction, whether or not emission was on. Bursts passed while it was off are
  // already marked as fired, so switching it back on releases no backlog.
  rateCarry_ -= std::floor(rateCarry_);

  // A one-shot system still counts as playing after its cycle, until its last particle is gone.
  if (!s.looping && time_ >= duration && particles_.empty()) playing_ = false;
}

}  // namespace zk
