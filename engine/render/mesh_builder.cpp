/*
 * Turns positions, normals and colours into a finished mesh, transforming each vertex as it is
 * added. Triangles then refer to the stored vertices: addTriangle takes the caller's order and
 * corrects it for mirroring, while the oriented forms work the order out from the stored normals.
 * build hands the mesh over and empties the builder, but leaves the transform and colour set.
 */
#include "engine/render/mesh_builder.h"

#include <utility>

namespace zk {

void MeshBuilder::setTransform(const Matrix4& m) {
  transform_ = m;
  // Normals use the inverse transpose of the upper 3x3, so non-uniform scales keep them perpendicular.
  Matrix4 inv = m.inverse();
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) normalMatrix_[r * 3 + c] = inv(c, r);
  float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
  // A negative determinant means the transform flips handedness, as a scale of (-1, 1, 1) does;
  // two flipped axes give a positive one and need no swap.
  mirrored_ = det < 0;
}

uint32_t MeshBuilder::addVertex(Vector3 position, Vector3 normal) { return addVertex(position, normal, color_); }

uint32_t MeshBuilder::addVertex(Vector3 position, Vector3 normal, Color color) {
  const float* n = normalMatrix_;
  Vector3 tn{n[0] * normal.x + n[1] * normal.y + n[2] * normal.z, n[3] * normal.x + n[4] * normal.y + n[5] * normal.z,
             n[6] * normal.x + n[7] * normal.y + n[8] * normal.z};
  mesh_.vertices.push_back({transform_.multiplyPoint(position), tn.normalized(), color});
  return uint32_t(mesh_.vertices.size() - 1);
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  if (mirrored_) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

void MeshBuilder::addOrientedTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vertex& va = mesh_.vertices[a];
  const Vertex& vb = mesh_.vertices[b];
  const Vertex& vc = mesh_.vertices[c];
  Vector3 face = Vector3::cross(vb.position - va.position, vc.position - va.position);
  if (face.sqrMagnitude() < 1e-14f) return;
  // Positions and normals are already transformed, so mirroring needs no extra swap here.
  if (Vector3::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::addOrientedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  addOrientedTriangle(a, b, c);
  addOrientedTriangle(a, c, d);
}

// The normal is found before the transform and then carried through it. Under a mirror the
// transformed corners would wind the other way, so the oriented form picks the order that agrees
// with the normal.
void MeshBuilder::addFlatTriangle(Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = Vector3::cross(b - a, c - a).normalized();
  uint32_t i = addVertex(a, n), j = addVertex(b, n), k = addVertex(c, n);
  addOrientedTriangle(i, j, k);
}

// Only vertices and indices come across; the source's sub-mesh ranges do not, so its triangles
// join the range being filled.
void MeshBuilder::append(const Mesh& mesh) {
  uint32_t base = uint32_t(mesh_.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    Color c{v.color.r * color_.r, v.color.g * color_.g, v.color.b * color_.b, v.color.a * color_.a};
    addVertex(v.position, v.normal, c);
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    addTriangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
}

void MeshBuilder::nextSubMesh(float minDistance, float maxDistance) {
  uint32_t end = uint32_t(mesh_.indices.size());
  if (end == subMeshStart_) return;
  mesh_.subMeshes.push_back({subMeshStart_, end - subMeshStart_, {}, minDistance, maxDistance});
  subMeshStart_ = end;
}

Mesh MeshBuilder::build(std::string name) {
  // Closes the last range if there were splits: 36 indices, a split and 12 more give ranges {0,
  // 36} and {36, 12}. Without a split the list stays empty, which stands for the whole mesh.
  if (!mesh_.subMeshes.empty()) nextSubMesh();
  Mesh out = std::move(mesh_);
  out.name = std::move(name);
  out.markChanged();
  mesh_ = Mesh();
  subMeshStart_ = 0;
  return out;
}

std::shared_ptr<Mesh> MeshBuilder::buildShared(std::string name) {
  return std::make_shared<Mesh>(build(std::move(name)));
}

}  // namespace zk
