#pragma once
// Triangle mesh data: interleaved vertices with a per-vertex colour (stripes and shading are baked into the
// colours, so materials stay plain colours), 32-bit indices and index ranges for sub-meshes.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to, which is clockwise as seen
// from the front in the engine's left-handed axes. Renderers cull the other side unless a material asks for both.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Color color;
};

// Axis-aligned box given by its centre and half sizes.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Bounds bounds;  // of the vertices it uses; set by Mesh::markChanged
  // Drawn only while the camera is at least minDistance and less than maxDistance from the bounds' centre:
  // a detailed and a plain version of one piece, each for its own range (levels of detail).
  float minDistance = 0;
  float maxDistance = std::numeric_limits<float>::infinity();
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  // A moved-to mesh keeps the source's id; the source becomes a new, empty mesh.
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Empty means one sub-mesh over every index.
  std::vector<SubMesh> subMeshes;

  // Unique per mesh object (a copy gets a new one), so renderers can key their buffers on it.
  uint64_t id() const { return id_; }
  // Bumped by markChanged(); renderers upload again when it moves.
  uint32_t version() const { return version_; }
  // Call after editing vertices or indices: recomputes the bounds (the mesh's and each sub-mesh's) and
  // bumps the version. Large meshes split into sub-meshes are culled piece by piece.
  void markChanged();

  const Bounds& bounds() const { return bounds_; }
  size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  // Sub-mesh i; the whole mesh when it has none; an empty range past the end.
  SubMesh subMesh(size_t i) const;
  size_t triangleCount() const { return indices.size() / 3; }

 private:
  uint64_t id_;
  uint32_t version_ = 0;
  Bounds bounds_;
};

}  // namespace zk
