/*
 * Builds each procedural mesh and checks its geometry: index validity, unit normals, bounds,
 * winding and sub-mesh ranges. Shapes come either from a ready-made function or from a
 * MeshBuilder, whose transform applies to what is added after it is set. Further tests cover mesh
 * identity, the centre line and cross-section of slides, and shapes that vary with a seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "engine/math/matrix4.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/slide_meshes.h"

namespace zk {
namespace {

// Holds a function rather than a finished mesh, so each shape is built inside the loop, where a
// failure is reported under its name.
struct BuilderCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
};

// The descriptors are captured by value because the returned lambdas outlive these locals. A new
// builder added to this list gets all the checks of the loop below.
std::vector<BuilderCase> allBuilders() {
  meshes::SlideDesc channel;
  channel.arcDegrees = 180;
  channel.yawDegrees = 35;
  channel.startPitchDegrees = 10;
  channel.endPitchDegrees = 25;
  channel.ringSpacing = 3;
  meshes::SlideDesc tube;
  tube.yawDegrees = -20;
  meshes::TorusDesc ring;
  ring.bands = 4;
  ring.bandColor = {1, 0.1f, 0.1f, 1};
  return {
      {"box",
       [] {
         return meshes::box({1, 2, 3});
       }},
      {"sphere", [] { return meshes::sphere(0.7f); }},
      {"cylinder", [] { return meshes::cylinder(0.5f, 2); }},
      {"cone", [] { return meshes::cone(0.5f, 1.5f); }},
      {"capsule", [] { return meshes::capsule(0.4f, 2); }},
      {"torus", [ring] { return meshes::torus(ring); }},
      {"grid", [] { return meshes::grid(4, 6, 4, 6); }},
      {"tube", [tube] { return meshes::slide(tube); }},
      {"channel", [channel] { return meshes::slide(channel); }},
      {"trampoline", [] { return meshes::trampoline(); }},
      {"water", [] { return meshes::waterPlane(30, 20); }},
      {"rider", [] { return meshes::rider(); }},
      {"cloud", [] { return meshes::cloudPuff(7); }},
      {"rock", [] { return meshes::rock(3); }},
      {"buoy", [] { return meshes::buoy(); }},
  };
}

// Every builder: valid indices, unit normals, bounds that hold the vertices, and every triangle facing the
// way its vertex normals point (what back-face culling relies on).
TEST(MeshBuilders, EveryShapeIsWellFormedAndFacesOutward) {
  for (const BuilderCase& c : allBuilders()) {
    SCOPED_TRACE(c.name);
    auto mesh = c.make();
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // The later loops use these values to index the vertices, so a bad one has to stop the test
    // here rather than be read out of range.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    const Vector3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
    for (const Vertex& v : mesh->vertices) {
      EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f);
      const float p[3] = {v.position.x, v.position.y, v.position.z};
      const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
      for (int k = 0; k < 3; k++) {
        EXPECT_GE(p[k], l[k] - 1e-4f);
        EXPECT_LE(p[k], h[k] + 1e-4f);
      }
    }
    int wrong = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const Vertex& a = mesh->vertices[mesh->indices[i]];
      const Vertex& v1 = mesh->vertices[mesh->indices[i + 1]];
      const Vertex& v2 = mesh->vertices[mesh->indices[i + 2]];
      // The cross product gives the side the triangle's winding faces. Its dot product with the
      // sum of the three corner normals is positive when both agree; using the sum lets smooth
      // shapes have normals that differ from corner to corner. A triangle with no area gives 0 and
      // counts as wrong.
      Vector3 face = Vector3::cross(v1.position - a.position, v2.position - a.position);
      if (Vector3::dot(face, a.normal + v1.normal + v2.normal) <= 0) wrong++;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(MeshBuilders, MirroredTransformKeepsFacesOutward) {
  MeshBuilder b;
  // A scale of -1 on a single axis mirrors the box and would turn its triangles inside out unless
  // the builder reverses their winding.
  b.setTransform(Matrix4::trs({2, 0, 0}, Quaternion::identity(), {-1, 1, 1}));
  meshes::addBox(b, {1, 1, 1});
  // The triangle lies in the plane z = 0, so a z scale of -2 moves none of its corners. It only
  // makes the transform a mirror, and the stored normal must still match the winding.
  b.setTransform(Matrix4::trs({}, Quaternion::identity(), {1, 1, -2}));
  b.addFlatTriangle({0, 0, 0}, {0, 1, 0}, {1, 1, 0});
  Mesh m = b.build("mirrored");
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    Vector3 face = Vector3::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                  m.vertices[m.indices[i + 2]].position - a.position);
    // Box faces point away from the box centre (at x = 2) after the mirror.
    if (i < 36) {
      // The box was added first and fills indices 0 to 35: 6 faces of 2 triangles with 3 indices
      // each. The triangle after it has no centre to point away from, so it gets only the normal
      // check below.
      EXPECT_GT(Vector3::dot(face, a.position - Vector3(2, 0, 0)), 0) << i;
    }
    EXPECT_GT(Vector3::dot(face, a.normal), 0) << i;
  }
}

TEST(MeshBuilders, SubMeshesSplitTheIndexRange) {
  MeshBuilder b;
  meshes::addBox(b, {1, 1, 1});
  b.nextSubMesh();
  meshes::addSphere(b, 1, 8, 4);
  Mesh m = b.build("two");
  ASSERT_EQ(m.subMeshCount(), 2u);
  EXPECT_EQ(m.subMesh(0).firstIndex, 0u);
  EXPECT_EQ(m.subMesh(0).indexCount, 36u);
  EXPECT_EQ(m.subMesh(1).firstIndex + m.subMesh(1).indexCount, m.indices.size());
  // Asking for a sub-mesh that does not exist gives an empty range, not an error.
  EXPECT_EQ(m.subMesh(5).indexCount, 0u);
}

TEST(MeshBuilders, MeshIdentityFollowsObjectsNotContents) {
  Mesh a;
  Mesh b = a;
  // A copy holds the same contents but is another object, so it needs its own id; a move carries
  // the id along with the contents.
  EXPECT_NE(a.id(), b.id());
  uint64_t id = a.id();
  Mesh moved = std::move(a);
  EXPECT_EQ(moved.id(), id);
  EXPECT_NE(a.id(), id);  // NOLINT(bugprone-use-after-move): the source gets a fresh identity
  uint32_t v = b.version();
  b.markChanged();
  EXPECT_GT(b.version(), v);
}

TEST(SlideMeshes, CentreLineChainsSections) {
  struct Case {
    float yaw, startPitch, endPitch;
    Vector3 end, forward;
  };
  const float L = 20;
  // Positive pitch leads downwards and positive yaw to the right. For the 30 degree descent over
  // 20 units, the end is 20 * 0.5 = 10 down and 20 * 0.866 = 17.32 ahead.
  const Case cases[] = {
      {0, 0, 0, {0, 0, L}, {0, 0, 1}},
      // A quarter turn to the right on a quarter circle of radius 2L/pi.
      {90, 0, 0, {2 * L / 3.14159265f, 0, 2 * L / 3.14159265f}, {1, 0, 0}},
      // A constant 30 degree descent.
      {0, 30, 30, {0, -L * 0.5f, L * 0.8660254f}, {0, -0.5f, 0.8660254f}},
  };
  for (const Case& c : cases) {
    meshes::SlideDesc d;
    d.length = L;
    d.yawDegrees = c.yaw;
    d.startPitchDegrees = c.startPitch;
    d.endPitchDegrees = c.endPitch;
    // The parameter 1 asks for the far end of the slide; the expected positions are measured from
    // a start at the origin.
    meshes::SlideFrame f = meshes::slideFrameAt(d, 1);
    EXPECT_NEAR(f.position.x, c.end.x, 0.02f);
    EXPECT_NEAR(f.position.y, c.end.y, 0.02f);
    EXPECT_NEAR(f.position.z, c.end.z, 0.02f);
    Vector3 fw = f.rotation * Vector3::forward();
    EXPECT_NEAR(Vector3::angle(fw, c.forward), 0, 0.1f);
  }
}

TEST(SlideMeshes, ChannelIsOpenAtTheTopAndStriped) {
  meshes::SlideDesc d;
  d.arcDegrees = 180;
  d.stripes = 3;
  auto m = meshes::slide(d);
  std::set<std::tuple<float, float, float>> colors;
  for (const Vertex& v : m->vertices) {
    // A half-pipe reaches up to the axis height at its rims and no higher.
    EXPECT_LE(v.position.y, 1e-3f);
    colors.insert({v.color.r, v.color.g, v.color.b});
  }
  EXPECT_GE(colors.size(), 3u);  // inner, stripes, outer (and rims)

  d.arcDegrees = 360;
  auto tube = meshes::slide(d);
  // The wall's thickness lies outside the radius, so the top of a closed tube is at the sum of the
  // two.
  EXPECT_NEAR(tube->bounds().max().y, d.radius + d.thickness, 1e-3f);
}

TEST(SceneryMeshes, SeededShapesRepeatAndDiffer) {
  auto a = meshes::rock(11), b = meshes::rock(11), c = meshes::rock(12);
  ASSERT_EQ(a->vertices.size(), b->vertices.size());
  EXPECT_TRUE(a->vertices[5].position == b->vertices[5].position);
  bool differs = false;
  // Two seeds may give different vertex counts, so only the range both meshes have is compared.
  for (size_t i = 0; i < std::min(a->vertices.size(), c->vertices.size()); i++)
    differs |= !(a->vertices[i].position == c->vertices[i].position);
  EXPECT_TRUE(differs);
  EXPECT_NEAR(a->bounds().min().y, -0.15f, 1e-3f);  // sunk a tenth of its radius
  auto cloud = meshes::cloudPuff(4, 10);
  // Extents are half sizes, hence the doubling. The wide tolerance accepts any width from 5 to 15,
  // since the puffs vary with the seed.
  EXPECT_NEAR(cloud->bounds().extents.x * 2, 10, 5);
}

}  // namespace
}  // namespace zk
