/*
 * Gives each mesh object an identity and keeps its cached boxes in step with its geometry. Ids
 * come from one atomic counter, so meshes made on different threads still get different ones.
 * Edits to the public vectors go unnoticed until markChanged runs, which refreshes the boxes that
 * collectVisible culls by.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace zk {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      indices(other.indices),
      subMeshes(other.subMeshes),
      id_(gNextMeshId++),
      bounds_(other.bounds_) {}

// The target keeps its own id, as it is still the same object, and bumps its version so that
// buffers keyed on that id are uploaded again.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices = other.vertices;
  indices = other.indices;
  subMeshes = other.subMeshes;
  bounds_ = other.bounds_;
  version_++;
  return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : name(std::move(other.name)),
      vertices(std::move(other.vertices)),
      indices(std::move(other.indices)),
      subMeshes(std::move(other.subMeshes)),
      id_(other.id_),
      version_(other.version_),
      bounds_(other.bounds_) {
  // The old id went with the geometry, so the source needs a fresh one; otherwise two live meshes
  // would answer to the same key.
  other.id_ = gNextMeshId++;
  other.version_ = 0;
  other.bounds_ = {};
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  name = std::move(other.name);
  vertices = std::move(other.vertices);
  indices = std::move(other.indices);
  subMeshes = std::move(other.subMeshes);
  id_ = other.id_;
  version_ = other.version_;
  bounds_ = other.bounds_;
  other.id_ = gNextMeshId++;
  other.version_ = 0;
  other.bounds_ = {};
  return *this;
}

namespace {

struct BoxAccumulator {
  Vector3 lo, hi;
  bool any = false;
  void add(Vector3 p) {
    if (!any) {
      lo = hi = p;
      any = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  Bounds bounds() const { return any ? Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f} : Bounds{}; }
};

}  // namespace

void Mesh::markChanged() {
  version_++;
  BoxAccumulator all;
  for (const Vertex& v : vertices) all.add(v.position);
  bounds_ = all.bounds();
  for (SubMesh& sm : subMeshes) {
    BoxAccumulator box;
    // Clamps a range that runs past the index list: with 30 indices, a sub-mesh of 12 starting at
    // 24 stops at 30, not 36.
    size_t end = std::min(indices.size(), size_t(sm.firstIndex) + sm.indexCount);
    for (size_t i = sm.firstIndex; i < end; i++)
      if (indices[i] < vertices.size()) box.add(vertices[indices[i]].position);
    sm.bounds = box.bounds();
  }
}

SubMesh Mesh::subMesh(size_t i) const {
  if (subMeshes.empty()) return {0, uint32_t(indices.size()), bounds_};
  return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

}  // namespace zk
