#pragma once
// Two-dimensional Perlin noise: the improved (gradient) noise sampled in the z = 0 plane and mapped by
// (n + 0.69) / 1.483, so it lies roughly in 0..1 and is 0.4652731 at every integer lattice point.
namespace zk {

float perlin(float x, float y);

}  // namespace zk
