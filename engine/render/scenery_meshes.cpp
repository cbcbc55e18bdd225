#include "engine/render/scenery_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/primitive_meshes.h"

namespace zk::meshes {

std::shared_ptr<Mesh> waterPlane(float sizeX, float sizeZ, float cellSize, float detailDistance) {
  cellSize = std::max(cellSize, 0.05f);
  int cx = std::clamp(int(std::ceil(sizeX / cellSize)), 1, 1024);
  int cz = std::clamp(int(std::ceil(sizeZ / cellSize)), 1, 1024);
  // Tiles of at most 8 x 8 cells, so what lies outside the view is never processed.
  const int tile = 8;
  struct Tile {
    Vector3 centre;
    float w, d;
    int nx, nz;
  };
  std::vector<Tile> tiles;
  for (int z0 = 0; z0 < cz; z0 += tile)
    for (int x0 = 0; x0 < cx; x0 += tile) {
      int nx = std::min(tile, cx - x0), nz = std::min(tile, cz - z0);
      tiles.push_back({{sizeX * ((float(x0) + float(nx) * 0.5f) / float(cx) - 0.5f), 0,
                        sizeZ * ((float(z0) + float(nz) * 0.5f) / float(cz) - 0.5f)},
                       sizeX * float(nx) / float(cx),
                       sizeZ * float(nz) / float(cz),
                       nx,
                       nz});
    }
  // A tile goes plain only once all of it is past the detail distance (its centre a half diagonal beyond).
  // Detailed tiles come first, then the plain ones, so neighbours in view draw in one call.
  MeshBuilder b;
  for (int pass = 0; pass < 2; pass++)
    for (const Tile& t : tiles) {
      float reach = detailDistance + 0.5f * std::sqrt(t.w * t.w + t.d * t.d);
      b.setTransform(Matrix4::trs(t.centre, Quaternion::identity(), Vector3::one()));
      addGrid(b, t.w, t.d, pass == 0 ? t.nx : 1, pass == 0 ? t.nz : 1);
      if (pass == 0)
        b.nextSubMesh(0, reach);
      else
        b.nextSubMesh(reach);
    }
  return b.buildShared("WaterPlane");
}

void addRider(MeshBuilder& b, const RiderDesc& d) {
  const Matrix4 base = b.transform();
  const Color tint = b.color();
  auto place = [&](Vector3 p, Vector3 s = Vector3::one()) {
    b.setTransform(base * Matrix4::trs(p, Quaternion::identity(), s));
  };
  auto paint = [&](Color c) { b.setColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}); };
  const float h = d.height;
  const float bodyR = h * 0.2f, bodyH = h * 0.62f, headR = h * 0.16f;
  paint(d.bodyColor);
  place({0, bodyH * 0.5f, 0});
  addCapsule(b, bodyR, bodyH, 20, 5);
  paint(d.skinColor);
  place({0, bodyH + headR * 0.85f, 0});
  addSphere(b, headR, 20, 12);
  // Helmet: a flattened cap over the top of the head.
  paint(d.helmetColor);
  place({0, bodyH + headR * 1.15f, -headR * 0.05f}, {1.08f, 0.75f, 1.08f});
  addSphere(b, headR, 20, 8);
  // Arms held forward to the handles.
  paint(d.bodyColor);
  for (float side : {-1.0f, 1.0f}) {
    b.setTransform(base * Matrix4::trs({side * bodyR * 1.05f, bodyH * 0.62f, bodyR * 0.9f}, Quaternion::euler(70, 0, 0),
                                       Vector3::one()));
    addCapsule(b, bodyR * 0.32f, h * 0.38f, 10, 3);
  }
  b.setTransform(base);
  b.setColor(tint);
}

std::shared_ptr<Mesh> rider(const RiderDesc& d) {
  MeshBuilder b;
  addRider(b, d);
  return b.buildShared("Rider");
}

std::shared_ptr<Mesh> cloudPuff(uint32_t seed, float size, int detail) {
  Random rng(seed);
  MeshBuilder b;
  int lobes = rng.range(4, 7);
  float r = size * 0.22f;
  for (int i = 0; i < lobes; i++) {
    float x = (float(i) / float(lobes - 1) - 0.5f) * size * 0.62f;
    float lobeR = r * rng.range(0.7f, 1.15f) * (1.0f - 0.45f * std::fabs(x) / (size * 0.5f));
    Vector3 p{x, lobeR * 0.35f + rng.range(-0.08f, 0.12f) * size, rng.range(-0.12f, 0.12f) * size};
    b.setTransform(Matrix4::trs(p, Quaternion::identity(), {1, 0.72f, 0.9f}));
    addIcosphere(b, lobeR, std::clamp(detail, 0, 3), false);
  }
  Mesh mesh = b.build("CloudPuff");
  // Bellies shaded a little blue-grey so the lobes read as round even unlit.
  const float bottom = mesh.bounds().min().y, height = std::max(mesh.bounds().extents.y * 2, 1e-3f);
  for (Vertex& v : mesh.vertices) {
    float t = mathf::clamp01((v.position.y - bottom) / height);
    v.color = Color::lerpUnclamped({0.78f, 0.84f, 0.92f, 1}, {1, 1, 1, 1}, std::sqrt(t));
  }
  mesh.markChanged();
  return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Mesh> rock(uint32_t seed, float radius, Color color) {
  Random rng(seed);
  MeshBuilder jitter;
  addIcosphere(jitter, 1.0f, 1, false);
  Mesh shape = jitter.build("RockShape");
  // Push the shared vertices in and out, then facet: each face gets its own normal and a shade of the colour.
  for (Vertex& v : shape.vertices) v.position = v.position * rng.range(0.75f, 1.15f);
  MeshBuilder b;
  for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    float shade = rng.range(0.85f, 1.08f);
    b.setColor({color.r * shade, color.g * shade, color.b * shade, color.a});
    auto at = [&](size_t k) {
      Vector3 p = shape.vertices[shape.indices[i + k]].position * radius;
      return Vector3{p.x, p.y * 0.75f, p.z};
    };
    b.addFlatTriangle(at(0), at(1), at(2));
  }
  Mesh mesh = b.build("Rock");
  // Sunk a little into the ground, as boulders are.
  float lift = -mesh.bounds().min().y - radius * 0.1f;
  for (Vertex& v : mesh.vertices) v.position.y += lift;
  mesh.markChanged();
  return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Mesh> buoy(const BuoyDesc& d) {
  MeshBuilder b;
  const float r = d.radius;
  // The float: a rounded drum painted in three bands.
  std::vector<LatheBand> body{
      {{0, -r * 0.6f}, {r * 0.8f, -r * 0.55f}, {0, -1}, {0.5f, -0.8f}, d.color},
      {{r * 0.8f, -r * 0.55f}, {r, -r * 0.2f}, {0.5f, -0.8f}, {1, 0}, d.color},
      {{r, -r * 0.2f}, {r, r * 0.2f}, {1, 0}, {1, 0}, d.stripeColor},
      {{r, r * 0.2f}, {r * 0.8f, r * 0.55f}, {1, 0}, {0.5f, 0.8f}, d.color},
      {{r * 0.8f, r * 0.55f}, {0, r * 0.6f}, {0.5f, 0.8f}, {0, 1}, d.color},
  };
  addLathe(b, body, 14);
  b.setColor(d.stripeColor);
  b.setTransform(Matrix4::trs({0, r * 1.4f, 0}, Quaternion::identity(), Vector3::one()));
  addCylinder(b, r * 0.12f, r * 1.6f, 8);
  b.setColor(d.lampColor);
  b.setTransform(Matrix4::trs({0, r * 2.35f, 0}, Quaternion::identity(), Vector3::one()));
  addSphere(b, r * 0.22f, 8, 5);
  return b.buildShared("Buoy");
}

}  // namespace zk::meshes
