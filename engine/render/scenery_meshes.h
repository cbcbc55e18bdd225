#pragma once
// The pool, the rider and the things around the slide. Shapes that vary (clouds, rocks) take a seed, so
// the same seed always gives the same shape.
#include <cstdint>
#include <memory>

#include "engine/render/mesh_builder.h"

namespace zk::meshes {

// A flat grid fine enough for the vertex-stage waves of a water material, in tiles culled one by one. Each
// tile also has a plain version drawn from far away, where the material's waves have faded out (keep
// `detailDistance` at the material's WaterWaves::detailDistance so the two meet without cracks).
std::shared_ptr<Mesh> waterPlane(float sizeX, float sizeZ, float cellSize = 1.5f, float detailDistance = 50.0f);

// A seated rider, feet at y = 0, facing +z: capsule body, a head, and a helmet cap.
struct RiderDesc {
  float height = 1.6f;
  Color bodyColor{0.95f, 0.35f, 0.2f, 1};
  Color skinColor{1.0f, 0.8f, 0.65f, 1};
  Color helmetColor{0.2f, 0.3f, 0.9f, 1};
};
void addRider(MeshBuilder& b, const RiderDesc& d);
std::shared_ptr<Mesh> rider(const RiderDesc& d = {});

// A puffy cloud of a few overlapping lobes, about `size` metres across, flat-bottomed, centred on the origin.
// `detail` is how often each lobe's twenty faces are split in four: 0 is for far away, where a lobe is a few
// pixels across; one seed gives the same lobes at every detail.
std::shared_ptr<Mesh> cloudPuff(uint32_t seed, float size = 12.0f, int detail = 1);

// A faceted boulder about `radius` metres in radius, resting on y = 0.
std::shared_ptr<Mesh> rock(uint32_t seed, float radius = 1.5f, Color color = {0.52f, 0.5f, 0.48f, 1});

// A floating marker buoy: a striped float, a mast and a lamp; waterline at y = 0.
struct BuoyDesc {
  float radius = 0.6f;
  Color color{0.95f, 0.2f, 0.15f, 1};
  Color stripeColor{1, 1, 1, 1};
  Color lampColor{1.0f, 0.9f, 0.3f, 1};
};
std::shared_ptr<Mesh> buoy(const BuoyDesc& d = {});

}  // namespace zk::meshes
