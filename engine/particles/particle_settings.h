#pragma once
// What a particle system emits and how its particles live: plain data a designer sets, grouped as the
// inspector of a particle effect would group it.
#include <cstdint>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {

// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a one-value range
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSpace : uint8_t {
  Local,  // particles move with the system's transform
  World,  // particles stay where they were born
};

enum class EmitShape : uint8_t {
  Point,   // at the origin, along `direction`
  Sphere,  // inside a sphere of `radius`, outward
  Hemisphere,
  Cone,    // from a disc of `radius`, within `angle` degrees of `direction`
  Circle,  // from the rim of a circle of `radius` in the plane across `direction`, outward in that plane
  Box,     // inside `boxSize`, along `direction`
};

enum class ParticleBlend : uint8_t { Alpha, Additive };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  int cycles = 1;  // how many times it fires
  float interval = 0.05f;
};

struct ColorKey {
  float time = 0;  // 0..1 of the particle's life
  Color color;
};

struct ParticleSettings {
  // Main.
  float duration = 1;  // one cycle, seconds
  bool looping = false;
  bool playOnEnable = true;  // plays from the start whenever the object becomes active
  float startDelay = 0;
  FloatRange startLifetime{1.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{0.3f};
  FloatRange startRotation{0.0f};  // degrees, about the view axis
  Color startColor = Color::white();
  Color startColorAlt = Color::white();  // each particle picks a colour between the two
  float gravityModifier = 0;             // times 9.81 m/s^2 downward
  float drag = 0;                        // velocity lost per second, as a fraction
  ParticleSpace space = ParticleSpace::Local;
  int maxParticles = 200;

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per metre the system moves (trails)
  std::vector<ParticleBurst> bursts;

  // Shape.
  EmitShape shape = EmitShape::Cone;
  Vector3 direction{0, 0, 1};  // local; the cone's axis
  float radius = 0.25f;
  float angle = 25;  // cone half-angle, degrees
  Vector3 boxSize{1, 1, 1};
  float randomizeDirection = 0;  // 0..1: blend toward a random direction

  // Over the particle's life (normalised time 0..1).
  AnimationCurve sizeOverLifetime;          // a multiplier; empty: 1
  std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour; empty: white
  FloatRange rotationSpeed{0.0f};           // degrees per second

  // Drawing.
  ParticleBlend blend = ParticleBlend::Alpha;
  float softness = 0.6f;  // 0: hard discs, 1: fully soft blobs
  bool visible = true;
};

// The colour of a gradient at t in [0, 1]; white when it has no keys.
Color evaluateGradient(const std::vector<ColorKey>& keys, float t);

}  // namespace zk
