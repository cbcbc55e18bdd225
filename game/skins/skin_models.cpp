/*
 * Turns a shape name and a colour list into a single mesh by running the builder function paired
 * with that name. The builders share one pattern: set a colour, place the next part with at, add a
 * primitive; a colour stays in force until the next setColor. The table in shapes() feeds the name
 * list, the name check and makeSkinModel, so a new shape needs a builder and an entry there. The
 * finished mesh and material are shared by the objects a template creates.
 */
#include "game/skins/skin_models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"

namespace Skins {
namespace {

using zk::Color;
using zk::Matrix4;
using zk::MeshBuilder;
using zk::Quaternion;
using zk::Vector3;
namespace m = zk::meshes;

// The ring reaches from 0.75 - 0.32 = 0.43 m to 0.75 + 0.32 = 1.07 m from the centre, and its
// crown is 0.32 m up. The parts below are placed relative to these two numbers.
constexpr float kMajor = 0.75f, kMinor = 0.32f;  // the tube the vehicle's collider was tuned for
constexpr float kPi = 3.14159265f;

// Colours go by position: a list of one recolours the main part and leaves the rest at their
// fallbacks, and changing entry 2 means giving entries 0 and 1 too. The vector is only referenced,
// so it must outlive the build.
struct Palette {
  const std::vector<Color>& colors;
  Color operator()(size_t i, Color fallback) const { return i < colors.size() ? colors[i] : fallback; }
};

// Replaces the whole transform instead of adding to the last one, so at(b) alone returns to the
// origin. Scale acts first, then rotation, then position; a squash is therefore given along the
// part's own axes, before it is turned.
void at(MeshBuilder& b, Vector3 p = {}, Quaternion r = Quaternion::identity(), Vector3 s = Vector3::one()) {
  b.setTransform(Matrix4::trs(p, r, s));
}

void tube(MeshBuilder& b, Color c, int bands = 0, Color band = Color::white(), float minor = kMinor) {
  at(b);
  b.setColor(c);
  m::addTorus(b, {kMajor, minor, 32, 14, bands, band});
}

// A point on the ring's top at an angle from the front (+z), lifted by `up`.
Vector3 onRing(float deg, float up, float radius = kMajor) {
  // 0 degrees gives (0, up, radius), the front; 90 gives the +x side and 180 the back.
  const float a = deg * kPi / 180;
  return {radius * std::sin(a), up, radius * std::cos(a)};
}

// An animal's head on the front of the ring, looking ahead.
void head(MeshBuilder& b, Color c, float size, float lift) {
  // The colour stays set afterwards; the dragon's muzzle relies on that.
  b.setColor(c);
  at(b, {0, lift, kMajor + 0.2f});
  m::addSphere(b, size, 18, 12);
}

void ring(MeshBuilder& b, const Palette& p) { tube(b, p(0, {1.0f, 0.45f, 0.1f, 1})); }

void lifebuoy(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {0.95f, 0.15f, 0.12f, 1}), 8, p(1, Color::white()));
  b.setColor(p(2, {0.95f, 0.9f, 0.75f, 1}));  // the rope loops on the outside
  // Loops at 45, 135, 225 and 315 degrees, each turned by its own angle and centred on the outer
  // edge at 1.07 m.
  for (int i = 0; i < 4; i++) {
    at(b, onRing(45 + 90.0f * i, 0, kMajor + kMinor), Quaternion::euler(0, 45 + 90.0f * i, 90));
    m::addTorus(b, {0.12f, 0.025f, 12, 6, 0, Color::white()});
  }
}

void donut(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {0.78f, 0.52f, 0.28f, 1}));
  b.setColor(p(1, {1.0f, 0.5f, 0.75f, 1}));  // the icing: a flatter ring on top
  at(b, {0, 0.12f, 0}, Quaternion::identity(), {1, 0.55f, 1});
  m::addTorus(b, {kMajor, kMinor * 0.95f, 32, 12, 0, Color::white()});
  // Only the first two sprinkle colours come from the palette; the third is fixed.
  const Color sprinkles[] = {p(2, {0.3f, 0.8f, 1.0f, 1}), p(3, {1.0f, 0.95f, 0.3f, 1}), {0.5f, 1.0f, 0.4f, 1}};
  for (int i = 0; i < 18; i++) {
    b.setColor(sprinkles[i % 3]);
    // (i * 7) % 5 - 2 runs through -2, 0, 2, -1, 1, so the radius moves between 0.63 and 0.87 m.
    // The sprinkles look scattered, yet each build places them alike.
    const float r = kMajor + ((i * 7) % 5 - 2) * 0.06f;
    at(b, onRing(20.0f * i, 0.3f, r), Quaternion::euler(0, 37.0f * i, 0));
    m::addBox(b, {0.14f, 0.04f, 0.04f});
  }
}

void duck(MeshBuilder& b, const Palette& p) {
  const Color body = p(0, {1.0f, 0.85f, 0.1f, 1});
  tube(b, body);
  head(b, body, 0.32f, 0.42f);
  b.setColor(p(1, {1.0f, 0.5f, 0.05f, 1}));  // the beak
  // The turn points the cone forward. Its z axis becomes the vertical one, so the 0.45 scale
  // flattens the beak from top to bottom.
  at(b, {0, 0.38f, kMajor + 0.48f}, Quaternion::euler(90, 0, 0), {1, 1, 0.45f});
  m::addCone(b, 0.12f, 0.26f, 12);
  b.setColor(p(2, Color::black()));
  for (float x : {-0.13f, 0.13f}) {
    at(b, {x, 0.5f, kMajor + 0.46f});
    m::addSphere(b, 0.045f, 8, 6);
  }
  b.setColor(body);  // the tail, up at the back
  at(b, {0, 0.2f, -kMajor - 0.2f}, Quaternion::euler(-120, 0, 0));
  m::addCone(b, 0.16f, 0.3f, 12);
}

void shark(MeshBuilder& b, const Palette& p) {
  const Color body = p(0, {0.45f, 0.55f, 0.65f, 1});
  tube(b, body, 0, Color::white());
  b.setColor(p(1, {0.92f, 0.94f, 0.96f, 1}));  // the pale belly on the ring's underside
  at(b, {0, -0.08f, 0}, Quaternion::identity(), {1, 0.6f, 1});
  m::addTorus(b, {kMajor, kMinor * 1.02f, 32, 10, 0, Color::white()});
  b.setColor(body);
  at(b, {0, 0.05f, kMajor + 0.25f}, Quaternion::euler(90, 0, 0), {1, 1, 0.6f});  // the snout
  m::addCone(b, 0.28f, 0.5f, 16);
  // The narrow x scale makes a thin blade of the round cone, and the -25 degree turn leans it
  // backwards.
  at(b, {0, kMinor - 0.02f, -kMajor}, Quaternion::euler(-25, 0, 0), {0.25f, 1, 1});  // the dorsal fin
  m::addCone(b, 0.3f, 0.55f, 12);
  b.setColor(p(2, Color::white()));  // teeth
  // Five teeth from x = -0.14 to 0.14 m, 0.07 m apart; the half turn points them down.
  for (int i = -2; i <= 2; i++) {
    at(b, {0.07f * i, -0.05f, kMajor + 0.32f}, Quaternion::euler(180, 0, 0));
    m::addCone(b, 0.03f, 0.07f, 6);
  }
}

void watermelon(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {0.15f, 0.55f, 0.2f, 1}), 10, p(1, {0.35f, 0.75f, 0.3f, 1}));
  b.setColor(p(2, {0.95f, 0.25f, 0.3f, 1}));  // the flesh: a thinner ring inside the rind
  // The scale draws the ring's centre line in from 0.75 to 0.645 m. The flesh's top is at 0.1 +
  // 0.32 * 0.8 = 0.356 m, above the rind's 0.32 m, so it shows.
  at(b, {0, 0.1f, 0}, Quaternion::identity(), {0.86f, 0.8f, 0.86f});
  m::addTorus(b, {kMajor, kMinor, 32, 12, 0, Color::white()});
  b.setColor(p(3, {0.1f, 0.08f, 0.08f, 1}));
  for (int i = 0; i < 12; i++) {
    // The seeds follow the shrunken flesh ring in three rows, at 0.565, 0.645 and 0.725 m from the
    // centre.
    at(b, onRing(30.0f * i + 10, 0.33f, kMajor * 0.86f + ((i % 3) - 1) * 0.08f), Quaternion::identity(),
       {1, 0.6f, 1.6f});
    m::addSphere(b, 0.035f, 8, 6);
  }
}

void pizza(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {0.85f, 0.6f, 0.3f, 1}));      // the crust
  b.setColor(p(1, {1.0f, 0.85f, 0.35f, 1}));  // the cheese, a flat ring on top
  at(b, {0, 0.2f, 0}, Quaternion::identity(), {1, 0.3f, 1});
  m::addTorus(b, {kMajor, kMinor * 0.9f, 32, 10, 0, Color::white()});
  b.setColor(p(2, {0.8f, 0.15f, 0.1f, 1}));  // pepperoni
  for (int i = 0; i < 8; i++) {
    // Slices alternate between 0.63 and 0.87 m. At 0.12 m off the centre line the tube's surface
    // is about 0.297 m high, which the 0.3 m lift matches.
    at(b, onRing(45.0f * i + 20, 0.3f, kMajor + ((i % 2) ? 0.12f : -0.12f)));
    m::addCylinder(b, 0.1f, 0.03f, 14, true);
  }
  b.setColor(p(3, {0.2f, 0.6f, 0.2f, 1}));  // basil
  for (int i = 0; i < 6; i++) {
    at(b, onRing(60.0f * i, 0.31f, kMajor), Quaternion::euler(0, 30.0f * i, 0));
    m::addBox(b, {0.12f, 0.02f, 0.06f});
  }
}

void dragon(MeshBuilder& b, const Palette& p) {
  const Color body = p(0, {0.2f, 0.65f, 0.3f, 1});
  const Color spikes = p(1, {1.0f, 0.8f, 0.2f, 1});
  tube(b, body);
  head(b, body, 0.3f, 0.4f);
  at(b, {0, 0.33f, kMajor + 0.45f}, Quaternion::identity(), {0.8f, 0.6f, 1.2f});  // the muzzle
  m::addSphere(b, 0.2f, 14, 10);
  b.setColor(spikes);
  for (float x : {-0.15f, 0.15f}) {  // horns
    // x * 100 gives -15 and 15 degrees, so the horns mirror each other.
    at(b, {x, 0.62f, kMajor + 0.12f}, Quaternion::euler(-30, 0, x * 100));
    m::addCone(b, 0.06f, 0.25f, 10);
  }
  // Seven spikes from 120 to 240 degrees, evenly spread about the back at 180.
  for (int i = 0; i < 7; i++) {  // spikes along the back half of the ring
    at(b, onRing(120 + 20.0f * i, kMinor - 0.03f));
    m::addCone(b, 0.08f, 0.2f, 8);
  }
  b.setColor(p(2, {0.35f, 0.85f, 0.45f, 1}));  // wings, folded up at the sides
  for (float side : {-1.0f, 1.0f}) {
    // A unit sphere squashed to half-sizes of 0.06, 0.5 and 0.7 m. The sign of side mirrors both
    // the place and the roll, so both wings lean outwards.
    at(b, {side * (kMajor + 0.2f), 0.35f, -0.1f}, Quaternion::euler(0, 0, side * -35), {0.06f, 0.5f, 0.7f});
    m::addSphere(b, 1, 12, 8);
  }
}

void flamingo(MeshBuilder& b, const Palette& p) {
  const Color body = p(0, {1.0f, 0.5f, 0.65f, 1});
  tube(b, body);
  b.setColor(body);  // the neck, rising from the front
  at(b, {0, 0.55f, kMajor + 0.05f}, Quaternion::euler(-10, 0, 0));
  m::addCapsule(b, 0.08f, 0.8f, 12, 4);
  at(b, {0, 0.98f, kMajor + 0.12f});
  m::addSphere(b, 0.14f, 14, 10);
  b.setColor(p(1, {0.15f, 0.15f, 0.15f, 1}));  // the bent beak
  // Past 90 degrees the tip points forward and down.
  at(b, {0, 0.92f, kMajor + 0.3f}, Quaternion::euler(120, 0, 0));
  m::addCone(b, 0.05f, 0.16f, 8);
  b.setColor(body);
  at(b, {0, 0.22f, -kMajor - 0.15f}, Quaternion::euler(-110, 0, 0), {1.4f, 1, 0.5f});  // tail feathers
  m::addCone(b, 0.15f, 0.3f, 10);
}

void unicorn(MeshBuilder& b, const Palette& p) {
  const Color body = p(0, {0.97f, 0.95f, 1.0f, 1});
  tube(b, body);
  head(b, body, 0.3f, 0.45f);
  b.setColor(p(1, {1.0f, 0.8f, 0.25f, 1}));  // the horn
  at(b, {0, 0.7f, kMajor + 0.3f}, Quaternion::euler(35, 0, 0));
  m::addCone(b, 0.07f, 0.4f, 12);
  const Color mane[] = {{1.0f, 0.4f, 0.5f, 1}, {1.0f, 0.75f, 0.3f, 1}, {0.5f, 0.85f, 1.0f, 1}, {0.7f, 0.5f, 1.0f, 1}};
  for (int i = 0; i < 4; i++) {
    // Palette entries 2 to 5 recolour the tufts one by one, from the top down; each sits lower and
    // further back than the last.
    b.setColor(p(2 + i, mane[i]));
    at(b, {0, 0.68f - 0.1f * i, kMajor - 0.05f - 0.06f * i});
    m::addSphere(b, 0.1f, 10, 8);
  }
}

void candy(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {1.0f, 1.0f, 1.0f, 1}), 12, p(1, {0.9f, 0.1f, 0.2f, 1}));
  b.setColor(p(2, {0.3f, 0.75f, 0.35f, 1}));  // two wrapped sweets as handles
  for (float side : {-1.0f, 1.0f}) {
    // The centre is 0.05 m above the crown and the radius 0.1 m, so the sweet's lower part sinks
    // into the tube.
    at(b, {side * kMajor, kMinor + 0.05f, 0});
    m::addSphere(b, 0.1f, 12, 8);
  }
}

void golden(MeshBuilder& b, const Palette& p) {
  tube(b, p(0, {1.0f, 0.78f, 0.2f, 1}), 16, p(1, {0.95f, 0.65f, 0.1f, 1}));
  b.setColor(p(2, {0.2f, 0.85f, 0.95f, 1}));  // gems set round the top
  for (int i = 0; i < 8; i++) {
    at(b, onRing(45.0f * i, kMinor - 0.02f), Quaternion::euler(0, 45.0f * i, 0));
    m::addCone(b, 0.07f, 0.1f, 6);
  }
}

// Does without tube, as both rings are thinner. The lower one spans -0.272 to 0.112 m in height
// and the upper one -0.056 to 0.296 m, so they overlap and hold together visually.
void twinRings(MeshBuilder& b, const Palette& p) {
  at(b, {0, -0.08f, 0});
  b.setColor(p(0, {0.2f, 0.5f, 1.0f, 1}));
  m::addTorus(b, {kMajor, kMinor * 0.6f, 32, 12, 0, Color::white()});
  at(b, {0, 0.12f, 0});
  b.setColor(p(1, {1.0f, 0.95f, 0.3f, 1}));
  m::addTorus(b, {kMajor, kMinor * 0.55f, 32, 12, 0, Color::white()});
}

using Build = void (*)(MeshBuilder&, const Palette&);
// The names view string literals, so they stay valid for the whole run. The order here is the
// order skinModelShapes reports.
const std::vector<std::pair<std::string_view, Build>>& shapes() {
  static const std::vector<std::pair<std::string_view, Build>> list{
      {"ring", ring},          {"lifebuoy", lifebuoy},     {"donut", donut}, {"duck", duck},
      {"shark", shark},        {"watermelon", watermelon}, {"pizza", pizza}, {"dragon", dragon},
      {"flamingo", flamingo},  {"unicorn", unicorn},       {"candy", candy}, {"golden", golden},
      {"twinRings", twinRings}};
  return list;
}

}  // namespace

const std::vector<std::string_view>& skinModelShapes() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& [name, build] : shapes()) out.push_back(name);
    return out;
  }();
  return names;
}

bool isSkinModelShape(std::string_view shape) {
  const auto& names = skinModelShapes();
  return std::find(names.begin(), names.end(), shape) != names.end();
}

zk::TemplatePtr makeSkinModel(const SkinModelDesc& desc, std::string name) {
  const auto& list = shapes();
  // Names must match exactly, including case.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == desc.shape; });
  if (it == list.end()) return nullptr;
  MeshBuilder b;
  // The palette refers to desc only during this call; the template keeps nothing of desc.
  it->second(b, Palette{desc.colors});
  std::shared_ptr<const zk::Mesh> mesh = b.buildShared(name + " tube");
  std::shared_ptr<zk::Material> material = zk::Material::make(Color::white(), name);
  // The function holds its own name and shared pointers, so mesh and material live as long as the
  // template, and each new object reuses them.
  return std::make_shared<zk::ObjectTemplate>(name, [name, mesh, material](zk::World& w) {
    zk::GameObject* go = w.createObject(name);
    go->addComponent<zk::MeshRenderer>(mesh, material);
    return go;
  });
}

}  // namespace Skins
