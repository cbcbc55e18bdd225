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

void Mesh::markChanged() {
  version_++;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

SubMesh Mesh::subMesh(size_t i) const {
  if (subMeshes.empty()) return {0, uint32_t(indices.size())};
  return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

}  // namespace zk
