#pragma once
// Basic shapes. The add* forms append to a builder under its transform and colour (to compose larger
// shapes); the others build a shared mesh of one colour. All are centred on the origin unless noted, with
// the y axis as the axis of round shapes.
#include <memory>
#include <span>

#include "engine/render/mesh_builder.h"

namespace zk::meshes {

// One band of a surface of revolution about y: from (radius, y) to (radius, y) with the outward normals
// at both ends given in the (radial, y) plane. Each band has its own vertices, so bands can differ in
// colour and meet at hard edges.
struct LatheBand {
  Vector2 from, to;
  Vector2 normalFrom, normalTo;
  Color color = Color::white();
};
void addLathe(MeshBuilder& b, std::span<const LatheBand> bands, int radialSegments);

void addBox(MeshBuilder& b, Vector3 size);
void addSphere(MeshBuilder& b, float radius, int segments = 24, int rings = 16);
// Subdivided icosahedron; `flat` gives every face its own normal (faceted rocks).
void addIcosphere(MeshBuilder& b, float radius, int subdivisions, bool flat);
void addCylinder(MeshBuilder& b, float radius, float height, int segments = 24, bool caps = true);
// Base at y = 0, tip at y = height.
void addCone(MeshBuilder& b, float radius, float height, int segments = 24);
// Total height including both caps; never less than the diameter.
void addCapsule(MeshBuilder& b, float radius, float height, int segments = 24, int capRings = 6);

// A ring lying in the x/z plane. With bands > 0, the ring is painted in that many alternating sectors of
// the builder's colour and `bandColor` (a lifebuoy).
struct TorusDesc {
  float majorRadius = 1.0f;
  float minorRadius = 0.35f;
  int majorSegments = 32;
  int minorSegments = 16;
  int bands = 0;
  Color bandColor = Color::white();
};
void addTorus(MeshBuilder& b, const TorusDesc& d);

// A flat grid at y = 0 facing up, centred on the origin.
void addGrid(MeshBuilder& b, float sizeX, float sizeZ, int cellsX, int cellsZ);

std::shared_ptr<Mesh> box(Vector3 size = Vector3::one(), Color color = Color::white());
std::shared_ptr<Mesh> sphere(float radius = 0.5f, Color color = Color::white(), int segments = 24, int rings = 16);
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, Color color = Color::white(), int segments = 24);
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, Color color = Color::white(), int segments = 24);
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, Color color = Color::white(), int segments = 24);
std::shared_ptr<Mesh> torus(const TorusDesc& d = {}, Color color = Color::white());
std::shared_ptr<Mesh> grid(float sizeX, float sizeZ, int cellsX, int cellsZ, Color color = Color::white());

}  // namespace zk::meshes
