/*
 * Generates the vertices and triangles of basic shapes into a MeshBuilder. The sphere, cylinder,
 * cone and capsule are described as profile bands and swept by addLathe; the other shapes place
 * their vertices themselves. Triangles end up in the builder's oriented calls, so vertex normals
 * decide which side faces out. The functions at the end run one of these on a fresh builder and
 * return a shared mesh.
 */
#include "engine/render/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/math/mathf.h"

namespace zk::meshes {
namespace {

constexpr float kTau = 2.0f * mathf::kPi;

// Turns a (radius, y) pair about the y axis: angle 0 lies on +x and a quarter turn on +z.
Vector3 around(Vector2 radialY, float angle) {
  return {radialY.x * std::cos(angle), radialY.y, radialY.x * std::sin(angle)};
}

}  // namespace

// Each band gets a pair of vertices per column, and the first column is repeated at the full turn,
// so 24 segments make 50 vertices. Where one end has radius 0, one triangle of each quad collapses
// and the builder drops it.
void addLathe(MeshBuilder& b, std::span<const LatheBand> bands, int radialSegments) {
  radialSegments = std::max(radialSegments, 3);
  Color base = b.color();
  for (const LatheBand& band : bands) {
    Color c{base.r * band.color.r, base.g * band.color.g, base.b * band.color.b, base.a * band.color.a};
    uint32_t first = uint32_t(b.vertexCount());
    for (int i = 0; i <= radialSegments; i++) {
      float a = kTau * float(i) / float(radialSegments);
      b.addVertex(around(band.from, a), around(band.normalFrom, a).normalized(), c);
      b.addVertex(around(band.to, a), around(band.normalTo, a).normalized(), c);
    }
    for (int i = 0; i < radialSegments; i++) {
      uint32_t v = first + uint32_t(i) * 2;
      b.addOrientedQuad(v, v + 1, v + 3, v + 2);
    }
  }
}

// Each face has its own four vertices, 24 in all, so the edges stay hard.
void addBox(MeshBuilder& b, Vector3 size) {
  Vector3 h = size * 0.5f;
  const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                       Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (Vector3 n : normals) {
    // Two axes spanning the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
    // For size (2, 4, 6) the +x face has u along y and v along z, so its centre is (1, 0, 0) and
    // its corners lie at y = ±2, z = ±3.
    Vector3 v = Vector3::cross(n, u);
    Vector3 c = Vector3::scale(n, h);
    Vector3 su = Vector3::scale(u, h), sv = Vector3::scale(v, h);
    uint32_t i0 = b.addVertex(c - su - sv, n), i1 = b.addVertex(c + su - sv, n);
    uint32_t i2 = b.addVertex(c + su + sv, n), i3 = b.addVertex(c - su + sv, n);
    b.addOrientedQuad(i0, i1, i2, i3);
  }
}

// Bands run from the top pole to the bottom. Neighbours have the same normal where they meet, so
// the sphere shades smoothly although they share no vertices.
void addSphere(MeshBuilder& b, float radius, int segments, int rings) {
  rings = std::max(rings, 2);
  std::vector<LatheBand> bands;
  for (int i = 0; i < rings; i++) {
    float t0 = mathf::kPi * float(i) / float(rings), t1 = mathf::kPi * float(i + 1) / float(rings);
    Vector2 n0{std::sin(t0), std::cos(t0)}, n1{std::sin(t1), std::cos(t1)};
    bands.push_back({n0 * radius, n1 * radius, n0, n1, Color::white()});
  }
  addLathe(b, bands, segments);
}

void addIcosphere(MeshBuilder& b, float radius, int subdivisions, bool flat) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> v{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) p = p.normalized();
  std::vector<std::array<uint32_t, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each pass splits a triangle into four, 20 to 80 to 320; the limit of 5 passes stops at 20480
  // faces.
  for (int s = 0; s < std::clamp(subdivisions, 0, 5); s++) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t c) {
      // Sorting the pair lets both faces on an edge find the same midpoint, so no duplicate is
      // made: 12 vertices become 42 after one pass.
      auto key = std::minmax(a, c);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(((v[a] + v[c]) * 0.5f).normalized());
      return mid[key] = uint32_t(v.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto& f : faces) {
      uint32_t a = midpoint(f[0], f[1]), c = midpoint(f[1], f[2]), d = midpoint(f[2], f[0]);
      // All four triangles keep the parent's winding. The flat branch takes its normals from that
      // order, so swapping two indices would turn a face inward.
      next.push_back({f[0], a, d});
      next.push_back({f[1], c, a});
      next.push_back({f[2], d, c});
      next.push_back({a, c, d});
    }
    faces.swap(next);
  }
  if (flat) {
    for (auto& f : faces) b.addFlatTriangle(v[f[0]] * radius, v[f[1]] * radius, v[f[2]] * radius);
    return;
  }
  uint32_t base = uint32_t(b.vertexCount());
  for (const Vector3& p : v) b.addVertex(p * radius, p);
  for (auto& f : faces) b.addOrientedTriangle(base + f[0], base + f[1], base + f[2]);
}

void addCylinder(MeshBuilder& b, float radius, float height, int segments, bool caps) {
  float h = height * 0.5f;
  // The wall and the caps repeat the rim with different normals, which keeps it a hard edge;
  // without caps the tube is open.
  std::vector<LatheBand> bands{{{radius, -h}, {radius, h}, {1, 0}, {1, 0}, Color::white()}};
  if (caps) {
    bands.push_back({{0, h}, {radius, h}, {0, 1}, {0, 1}, Color::white()});
    bands.push_back({{radius, -h}, {0, -h}, {0, -1}, {0, -1}, Color::white()});
  }
  addLathe(b, bands, segments);
}

void addCone(MeshBuilder& b, float radius, float height, int segments) {
  // Perpendicular to the slope from (radius, 0) to (0, height): for radius 3 and height 4 it is
  // (0.8, 0.6), whose dot product with (-3, 4) is 0.
  Vector2 n = Vector2(height, radius).normalized();
  std::vector<LatheBand> bands{{{radius, 0}, {0, height}, n, n, Color::white()},
                               {{radius, 0}, {0, 0}, {0, -1}, {0, -1}, Color::white()}};
  addLathe(b, bands, segments);
}

void addCapsule(MeshBuilder& b, float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 2);
  // Half the length of the straight part: with radius 0.5 it is 0.5 at height 2, and 0 at height
  // 0.6, which leaves a sphere 1 high.
  float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<LatheBand> bands;
  for (int i = 0; i < capRings; i++) {
    float t0 = 0.5f * mathf::kPi * float(i) / float(capRings), t1 = 0.5f * mathf::kPi * float(i + 1) / float(capRings);
    Vector2 n0{std::sin(t0), std::cos(t0)}, n1{std::sin(t1), std::cos(t1)};
    bands.push_back({n0 * radius + Vector2(0, half), n1 * radius + Vector2(0, half), n0, n1, Color::white()});
  }
  if (half > 0) bands.push_back({{radius, half}, {radius, -half}, {1, 0}, {1, 0}, Color::white()});
  for (int i = 0; i < capRings; i++) {
    float t0 = 0.5f * mathf::kPi * float(i) / float(capRings), t1 = 0.5f * mathf::kPi * float(i + 1) / float(capRings);
    // Cosine and sine change places so that the lower cap starts at its rim and ends at the pole,
    // continuing the run from top to bottom.
    Vector2 n0{std::cos(t0), -std::sin(t0)}, n1{std::cos(t1), -std::sin(t1)};
    bands.push_back({n0 * radius - Vector2(0, half), n1 * radius - Vector2(0, half), n0, n1, Color::white()});
  }
  addLathe(b, bands, segments);
}

void addTorus(MeshBuilder& b, const TorusDesc& d) {
  int nu = std::max(d.majorSegments, 3), nv = std::max(d.minorSegments, 3);
  Color base = b.color();
  Color band{base.r * d.bandColor.r, base.g * d.bandColor.g, base.b * d.bandColor.b, base.a * d.bandColor.a};
  auto point = [&](int iu, int iv, Vector3& pos, Vector3& normal) {
    float u = kTau * float(iu) / float(nu), v = kTau * float(iv) / float(nv);
    Vector3 radial{std::cos(u), 0, std::sin(u)};
    normal = radial * std::cos(v) + Vector3::up() * std::sin(v);
    pos = radial * d.majorRadius + normal * d.minorRadius;
  };
  // The integer division groups segments into runs: with 32 segments and 4 bands, segments 0 to 3
  // take the base colour, 4 to 7 the band colour, and so on round the ring.
  for (int iu = 0; iu < nu; iu++) {
    // Sectors own their vertices so the band colours meet at hard edges.
    Color c = d.bands > 0 && (iu * d.bands * 2 / nu) % 2 == 1 ? band : base;
    uint32_t first = uint32_t(b.vertexCount());
    for (int k = 0; k <= 1; k++)
      for (int iv = 0; iv <= nv; iv++) {
        Vector3 p, n;
        point(iu + k, iv, p, n);
        b.addVertex(p, n, c);
      }
    uint32_t row = uint32_t(nv + 1);
    for (int iv = 0; iv < nv; iv++) {
      uint32_t a = first + uint32_t(iv);
      b.addOrientedQuad(a, a + 1, a + 1 + row, a + row);
    }
  }
}

// Cells share their corner vertices, so a 2 by 3 grid has 3 * 4 = 12 of them; `row` steps from one
// z line to the next.
void addGrid(MeshBuilder& b, float sizeX, float sizeZ, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  uint32_t first = uint32_t(b.vertexCount());
  for (int z = 0; z <= cellsZ; z++)
    for (int x = 0; x <= cellsX; x++)
      b.addVertex({sizeX * (float(x) / float(cellsX) - 0.5f), 0, sizeZ * (float(z) / float(cellsZ) - 0.5f)},
                  Vector3::up());
  uint32_t row = uint32_t(cellsX + 1);
  for (int z = 0; z < cellsZ; z++)
    for (int x = 0; x < cellsX; x++) {
      uint32_t a = first + uint32_t(z) * row + uint32_t(x);
      b.addOrientedQuad(a, a + 1, a + 1 + row, a + row);
    }
}

namespace {
// The colour must be set before `add` runs, since vertices take it as they are added. Nothing
// splits off a sub-mesh, so the result counts as one.
template <class F>
std::shared_ptr<Mesh> single(const char* name, Color color, F&& add) {
  MeshBuilder b;
  b.setColor(color);
  add(b);
  return b.buildShared(name);
}
}  // namespace

std::shared_ptr<Mesh> box(Vector3 size, Color color) {
  return single("Box", color, [&](MeshBuilder& b) { addBox(b, size); });
}
std::shared_ptr<Mesh> sphere(float radius, Color color, int segments, int rings) {
  return single("Sphere", color, [&](MeshBuilder& b) { addSphere(b, radius, segments, rings); });
}
// Both ends are closed, as addCylinder adds caps by default.
std::shared_ptr<Mesh> cylinder(float radius, float height, Color color, int segments) {
  return single("Cylinder", color, [&](MeshBuilder& b) { addCylinder(b, radius, height, segments); });
}
std::shared_ptr<Mesh> cone(float radius, float height, Color color, int segments) {
  return single("Cone", color, [&](MeshBuilder& b) { addCone(b, radius, height, segments); });
}
std::shared_ptr<Mesh> capsule(float radius, float height, Color color, int segments) {
  return single("Capsule", color, [&](MeshBuilder& b) { addCapsule(b, radius, height, segments); });
}
std::shared_ptr<Mesh> torus(const TorusDesc& d, Color color) {
  return single("Torus", color, [&](MeshBuilder& b) { addTorus(b, d); });
}
std::shared_ptr<Mesh> grid(float sizeX, float sizeZ, int cellsX, int cellsZ, Color color) {
  return single("Grid", color, [&](MeshBuilder& b) { addGrid(b, sizeX, sizeZ, cellsX, cellsZ); });
}

}  // namespace zk::meshes
