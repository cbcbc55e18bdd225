/*
 * Computes two-dimensional gradient noise and rescales it towards 0..1. Each coordinate is split
 * into a lattice cell and an offset, the cell's four corners are hashed through the permutation
 * table to pick gradients, and their contributions are blended with smoothed weights. The pattern
 * repeats every 256 units along each axis.
 */
#include "engine/math/perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zk {
namespace {

constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Index with wrap-around, standing in for the usual doubled table.
inline int perm(int i) { return kPermutation[size_t(i & 255)]; }

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases;
// fade(0.5) is 0.5.
inline double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The weight comes first here, unlike in mathf::lerp.
inline double lerp(double t, double a, double b) { return a + t * (b - a); }

// Gradient dot product of the improved noise with z = 0.
inline double grad(int hash, double x, double y) {
  int h = hash & 15;
  double u = h < 8 ? x : y;
  double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// Splits a coordinate into its lattice cell (mod 256) and the offset inside it; non-finite input counts as 0.
inline void split(float c, int& cell, double& frac) {
  double d = std::isfinite(c) ? double(c) : 0.0;
  double f = std::floor(d);
  frac = d - f;
  // The remainder is taken before the cast because a large float would not fit an int. The mask
  // then wraps negatives: -1.25 has floor -2, giving cell 254 and offset 0.75.
  cell = int(std::fmod(f, 256.0)) & 255;
}

double noise(float xf, float yf) {
  int X, Y;
  double x, y;
  split(xf, X, x);
  split(yf, Y, y);
  double u = fade(x), v = fade(y);
  // Sums here can pass 255, up to 511 with the + 1, and perm() wraps them.
  int A = perm(X) + Y, AA = perm(A), AB = perm(A + 1);
  int B = perm(X + 1) + Y, BA = perm(B), BB = perm(B + 1);
  return lerp(v, lerp(u, grad(perm(AA), x, y), grad(perm(BA), x - 1, y)),
              lerp(u, grad(perm(AB), x, y - 1), grad(perm(BB), x - 1, y - 1)));
}

}  // namespace

// At whole-number coordinates the noise is 0, so the result is about 0.465. Nothing clamps the
// result to 0..1.
float perlin(float x, float y) { return float((noise(x, y) + 0.69) / 1.483); }

}  // namespace zk
