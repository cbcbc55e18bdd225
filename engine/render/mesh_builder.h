#pragma once
// Accumulates vertices and triangles for a Mesh. A current transform and colour apply to everything added
// after they are set, so shapes compose: place a sphere as a head on a capsule body, then build once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/render/mesh.h"

namespace zk {

class MeshBuilder {
 public:
  // The transform applies to positions and (through its inverse transpose) to normals. A mirroring transform
  // also reverses the winding of the triangles added under it, so they keep facing out.
  void setTransform(const Matrix4& m);
  const Matrix4& transform() const { return transform_; }
  void setColor(Color c) { color_ = c; }
  Color color() const { return color_; }

  uint32_t addVertex(Vector3 position, Vector3 normal);
  uint32_t addVertex(Vector3 position, Vector3 normal, Color color);
  // Indices are those returned by addVertex; see Mesh for the winding rule.
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Two triangles (a, b, c) and (a, c, d).
  void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // Like addTriangle, but the order is chosen so the face points the way its vertex normals do; degenerate
  // triangles (poles, zero-width seams) are dropped. Procedural shapes build on these.
  void addOrientedTriangle(uint32_t a, uint32_t b, uint32_t c);
  void addOrientedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // A flat-shaded triangle with its own three vertices and the face normal.
  void addFlatTriangle(Vector3 a, Vector3 b, Vector3 c);
  // Copies a mesh in under the current transform, tinting its colours by the current colour.
  void append(const Mesh& mesh);

  // Ends the current sub-mesh; the next triangles go to a new one (one material each). The distance range
  // applies to the sub-mesh being ended (see SubMesh).
  void nextSubMesh(float minDistance = 0, float maxDistance = std::numeric_limits<float>::infinity());

  size_t vertexCount() const { return mesh_.vertices.size(); }
  Mesh build(std::string name);
  std::shared_ptr<Mesh> buildShared(std::string name);

 private:
  Mesh mesh_;
  Matrix4 transform_;
  float normalMatrix_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool mirrored_ = false;
  Color color_ = Color::white();
  uint32_t subMeshStart_ = 0;
};

}  // namespace zk
