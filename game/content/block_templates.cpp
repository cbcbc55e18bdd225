#include "game/content/block_templates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4.h"
#include "engine/math/random.h"
#include "engine/physics_components/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/slide_meshes.h"
#include "game/content/asset_file.h"
#include "game/content/scene_building.h"
#include "game/content/scenery_decor.h"
#include "game/world/environment_tile_block.h"
#include "game/world/obstacle.h"
#include "game/world/world_tile_block.h"

namespace zarnok {
namespace {

using zk::Color;
using zk::GameObject;
using zk::Matrix4;
using zk::Quaternion;
using zk::Vector3;
using MaterialPtr = std::shared_ptr<zk::Material>;

constexpr float kFloorThickness = 0.2f;  // a lake's floor, its top at y 0 where the tube's end rests

// Optional keys: absent means the default without a warning; present but unusable is warned about.
float optFloat(const AssetFile& a, const std::string& key, float def, float min, float max) {
  return a.find(key) ? a.getFloat(key, def, min, max) : def;
}
int optInt(const AssetFile& a, const std::string& key, int def, int min, int max) {
  return a.find(key) ? a.getInt(key, def, min, max) : def;
}
Color optColor(const AssetFile& a, const std::string& key, Color def) {
  if (!a.find(key)) return def;
  Vector3 v = a.getVector3(key, {def.r, def.g, def.b});
  return {v.x, v.y, v.z, 1};
}

// The root of a block with its start and end markers.
template <class Block>
Block* blockRoot(zk::World& w, const std::string& name, float length, GameObject*& root) {
  root = w.createObject(name);
  auto* block = root->addComponent<Block>();
  block->StartPoint = &createChild(w, root, "Start", {0, 0, -length / 2})->transform();
  block->EndPoint = &createChild(w, root, "End", {0, 0, length / 2})->transform();
  return block;
}

zk::BoxCollider* addBox(GameObject* go, Vector3 size, Vector3 center = {}) {
  auto* c = go->addComponent<zk::BoxCollider>();
  c->size = size;
  c->center = center;
  return c;
}

// One baked mesh in sections, one material each. A section that adds nothing is dropped with its material,
// so sub-mesh and material indices stay paired.
class SectionedMesh {
 public:
  zk::MeshBuilder& builder() { return b_; }
  void begin() { mark_ = b_.vertexCount(); }
  // The section drawn while the camera is within [minDistance, maxDistance) of its centre.
  void end(MaterialPtr material, float minDistance = 0, float maxDistance = std::numeric_limits<float>::infinity()) {
    if (b_.vertexCount() == mark_) return;
    b_.nextSubMesh(minDistance, maxDistance);
    materials_.push_back(std::move(material));
  }
  bool empty() const { return materials_.empty(); }
  std::shared_ptr<const zk::Mesh> build(const std::string& name) { return b_.buildShared(name); }
  const std::vector<MaterialPtr>& materials() const { return materials_; }

 private:
  zk::MeshBuilder b_;
  size_t mark_ = 0;
  std::vector<MaterialPtr> materials_;
};

void addRenderer(GameObject* go, std::shared_ptr<const zk::Mesh> mesh, std::vector<MaterialPtr> materials) {
  auto* r = go->addComponent<zk::MeshRenderer>();
  r->setMesh(std::move(mesh));
  r->setMaterials(std::move(materials));
}

// ---- Slide sections ----

struct SlideLook {
  zk::meshes::SlideDesc tube;
  float opacity = 1;
  float hoopSpacing = 0, hoopWidth = 0.14f;
  Color hoopColor{1, 1, 1, 1};
  float guardHeight = 0, guardOpacity = 0.55f;
  Color guardColor{0.7f, 0.9f, 1.0f, 1};
  Color railColor{1, 1, 1, 1};
  float lightSpacing = 0, lightSize = 0.12f;
  Color lightColor{1.0f, 0.9f, 0.5f, 1};
};

SlideLook slideLook(const AssetFile& a) {
  SlideLook s;
  zk::meshes::SlideDesc& d = s.tube;
  d.length = a.getFloat("length", 25, 5, 500);
  d.radius = a.getFloat("radius", 2, 0.8f, 10);
  d.arcDegrees = a.getFloat("arcDegrees", 200, 60, 360);
  d.thickness = optFloat(a, "thickness", d.thickness, 0.02f, 2);
  d.stripes = optInt(a, "stripes", 4, 0, 16);
  d.stripeWidthDegrees = optFloat(a, "stripeWidthDegrees", d.stripeWidthDegrees, 1, 90);
  d.ringSpacing = optFloat(a, "ringSpacing", 0, 0, 100);
  d.innerColor = optColor(a, "innerColor", d.innerColor);
  d.outerColor = optColor(a, "outerColor", d.outerColor);
  d.stripeColor = optColor(a, "stripeColor", d.stripeColor);
  d.rimColor = optColor(a, "rimColor", d.rimColor);
  d.ringColor = optColor(a, "ringColor", d.ringColor);
  d.lengthSegments = std::max(4, int(d.length / 2.5f));
  s.opacity = optFloat(a, "opacity", 1, 0.1f, 1);
  if (a.find("hoops")) {
    s.hoopSpacing = a.getFloat("hoops.spacing", 10, 1, 500);
    s.hoopWidth = optFloat(a, "hoops.width", s.hoopWidth, 0.02f, 1);
    s.hoopColor = optColor(a, "hoops.color", s.hoopColor);
  }
  if (a.find("splashGuards")) {
    s.guardHeight = a.getFloat("splashGuards.height", 1, 0.1f, 5);
    s.guardOpacity = optFloat(a, "splashGuards.opacity", s.guardOpacity, 0.1f, 1);
    s.guardColor = optColor(a, "splashGuards.color", s.guardColor);
    s.railColor = optColor(a, "splashGuards.railColor", s.railColor);
  }
  if (a.find("lights")) {
    s.lightSpacing = a.getFloat("lights.spacing", 5, 0.5f, 500);
    s.lightSize = optFloat(a, "lights.size", s.lightSize, 0.02f, 1);
    s.lightColor = optColor(a, "lights.color", s.lightColor);
  }
  return s;
}

// Positions along a section at `spacing`, centred so that equal sections repeat the pattern across joints.
std::vector<float> along(float length, float spacing) {
  std::vector<float> out;
  if (spacing <= 0) return out;
  for (float z = spacing * 0.5f; z < length; z += spacing) out.push_back(z);
  return out;
}

// The section's mesh in the frame of its centre line: z from 0 to the length, the floor at y = -radius.
std::pair<std::shared_ptr<const zk::Mesh>, std::vector<MaterialPtr>> slideMesh(const std::string& name,
                                                                               const SlideLook& s) {
  const zk::meshes::SlideDesc& d = s.tube;
  const float L = d.length, outer = d.radius + d.thickness;
  const bool closed = d.arcDegrees >= 330;
  const float rimAngle = std::min(d.arcDegrees, 359.0f) * 0.5f * zk::mathf::kDeg2Rad;
  const Vector3 rim{std::sin(rimAngle) * outer, -std::cos(rimAngle) * outer, 0};

  SectionedMesh m;
  zk::MeshBuilder& b = m.builder();

  m.begin();
  zk::meshes::addSlide(b, d);
  MaterialPtr tube = zk::Material::make({1, 1, 1, s.opacity}, "Slide");
  // The wall is a closed shell (inner and outer faces, rims, end caps), so an opaque one needs only its front
  // faces; through a see-through one the far side's back faces show.
  tube->doubleSided = s.opacity < 1;
  tube->specular = 0.35f;
  if (s.opacity < 1) tube->blend = zk::BlendMode::Alpha;
  m.end(tube);

  m.begin();
  b.setColor(s.hoopColor);
  for (float z : along(L, s.hoopSpacing)) {
    b.setTransform(Matrix4::trs({0, 0, z}, Quaternion::euler(90, 0, 0), Vector3::one()));
    zk::meshes::addTorus(b, {outer + s.hoopWidth, s.hoopWidth, 36, 8, 0, Color::white()});
  }
  if (s.guardHeight > 0 && !closed) {
    b.setColor(s.railColor);
    for (float side : {-1.0f, 1.0f}) {
      b.setTransform(
          Matrix4::trs({side * (rim.x + 0.04f), rim.y + s.guardHeight, L / 2}, Quaternion::identity(), Vector3::one()));
      zk::meshes::addBox(b, {0.14f, 0.14f, L});
    }
  }
  m.end(zk::Material::make(Color::white(), "SlideTrim"));

  m.begin();
  if (s.guardHeight > 0 && !closed) {
    b.setColor(s.guardColor);
    for (float side : {-1.0f, 1.0f}) {
      b.setTransform(Matrix4::trs({side * (rim.x + 0.04f), rim.y + s.guardHeight / 2, L / 2}, Quaternion::identity(),
                                  Vector3::one()));
      zk::meshes::addBox(b, {0.06f, s.guardHeight, L});
    }
  }
  MaterialPtr guard = zk::Material::make({1, 1, 1, s.guardOpacity}, "SplashGuard");
  guard->blend = zk::BlendMode::Alpha;
  guard->doubleSided = true;
  m.end(guard);

  // Lights are round up close and eight-faced once every one of them is over 60 m away, where a light is
  // a few pixels across: most of the slide in view is that far, and round ones cost ten times the triangles.
  const float plainLightsFrom = 60 + L / 2;
  MaterialPtr lights = zk::Material::makeUnlit(Color::white(), "SlideLights");
  const float top = s.guardHeight > 0 ? s.guardHeight + 0.07f + s.lightSize : s.lightSize;
  for (bool round : {true, false}) {
    m.begin();
    b.setColor(s.lightColor);
    auto light = [&](Vector3 at) {
      b.setTransform(Matrix4::trs(at, Quaternion::identity(), Vector3::one()));
      zk::meshes::addSphere(b, s.lightSize, round ? 8 : 4, round ? 6 : 2);
    };
    for (float z : along(L, s.lightSpacing)) {
      if (closed)
        light({0, d.radius - s.lightSize * 1.5f, z});
      else
        for (float side : {-1.0f, 1.0f}) light({side * (rim.x + 0.04f), rim.y + top, z});
    }
    m.end(lights, round ? 0 : plainLightsFrom, round ? plainLightsFrom : std::numeric_limits<float>::infinity());
  }

  auto materials = m.materials();
  return {m.build(name), std::move(materials)};
}

zk::TemplatePtr slideTemplate(const std::string& name, const AssetFile& a) {
  SlideLook look = slideLook(a);
  // Plain variables, not a structured binding: the lambda below captures them, which clang 14 refuses.
  auto slide = slideMesh(name, look);
  auto mesh = std::move(slide.first);
  auto materials = std::move(slide.second);
  const float length = look.tube.length, radius = look.tube.radius;
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    blockRoot<WorldGeneration::WorldTileBlock>(w, name, length, root);
    // The section runs from the start marker to the end marker with its centre line `radius` above the floor.
    addRenderer(createChild(w, root, "Mesh", {0, radius, -length / 2}), mesh, materials);
    // The walls keep the tube in the channel; the lake's floor below (top at y = 0) carries it.
    addBox(createChild(w, root, "WallLeft", {-radius - 0.1f, radius * 0.5f, 0}), {0.2f, radius, length});
    addBox(createChild(w, root, "WallRight", {radius + 0.1f, radius * 0.5f, 0}), {0.2f, radius, length});
    return root;
  });
}

// ---- Lake blocks: the pool the ride lands in, and its shores ----

struct ObstacleSpec {
  std::string type;
  float x = 0, z = 0;
};

struct PropSpec {
  decor::Prop prop;
  int count = 1;
};

struct LakeLook {
  float length = 50, width = 160;
  Color floorColor{0.85f, 0.78f, 0.55f, 1};
  float shoreWidth = 30, shoreHeight = 2.5f;
  Color shoreColor{0.35f, 0.7f, 0.3f, 1};
  bool kerb = false;
  Color kerbColor{0.95f, 0.95f, 0.95f, 1};
  int rocks = 4;
  int hills = 0;
  Color hillColor{0.3f, 0.55f, 0.3f, 1};
  std::vector<PropSpec> props;
  std::vector<ObstacleSpec> obstacles;
};

LakeLook lakeLook(const std::string& name, const AssetFile& a, const BlockContext& ctx) {
  auto log = zk::log::get("assets");
  LakeLook s;
  s.length = a.getFloat("length", 50, 5, 500);
  s.width = a.getFloat("width", 160, 20, 1000);
  s.floorColor = optColor(a, "floorColor", s.floorColor);
  s.shoreWidth = optFloat(a, "shore.width", s.shoreWidth, 2, 500);
  s.shoreHeight = optFloat(a, "shore.height", s.shoreHeight, 0.5f, 50);
  s.shoreColor = optColor(a, "shore.color", s.shoreColor);
  if (a.find("shore.kerbColor")) {
    s.kerb = true;
    s.kerbColor = optColor(a, "shore.kerbColor", s.kerbColor);
  }
  s.rocks = optInt(a, "rocks", 4, 0, 50);
  s.hills = optInt(a, "hills", 0, 0, 10);
  s.hillColor = optColor(a, "hillColor", s.hillColor);
  if (const auto* list = a.find("props"); list && list->is_object()) {
    for (auto& [type, count] : list->items()) {
      auto prop = decor::propByName(type);
      if (!prop || !count.is_number_integer()) {
        log->warn("{}: tile '{}' has an unusable prop entry '{}'; it is left out", ctx.asset, name, type);
        continue;
      }
      s.props.push_back({*prop, std::clamp(count.get<int>(), 0, 40)});
    }
  }
  if (const auto* list = a.find("obstacles"); list && list->is_array()) {
    for (auto& o : *list) {
      ObstacleSpec spec;
      spec.type = o.value("type", std::string("buoy"));
      spec.x = o.value("x", 0.0f);
      spec.z = std::clamp(o.value("z", 0.0f), -s.length / 2, s.length / 2);
      if (spec.type != "buoy" && spec.type != "rock" && spec.type != "ring") {
        log->warn("{}: tile '{}' has an obstacle of unknown type '{}'; using a buoy", ctx.asset, name, spec.type);
        spec.type = "buoy";
      }
      s.obstacles.push_back(spec);
    }
  }
  return s;
}

// The pool's floor, the shores, rocks in the shallows, the props on the shores and hills behind them, in
// one mesh. The floor is a piece with the shores: it lies under the water, and a draw call of its own in
// every block cost more than its few triangles.
std::shared_ptr<const zk::Mesh> lakeDecor(const std::string& name, const LakeLook& s, float waterLevel) {
  zk::MeshBuilder b;
  zk::Random random(uint32_t(std::hash<std::string>{}(name)));
  const float half = s.width / 2, L = s.length;
  auto place = [&](Vector3 p, Quaternion r = Quaternion::identity(), Vector3 scale = Vector3::one()) {
    b.setTransform(Matrix4::trs(p, r, scale));
  };
  b.setColor(s.floorColor);
  place({0, -kFloorThickness / 2, 0});
  zk::meshes::addBox(b, {s.width, kFloorThickness, L});
  for (float side : {-1.0f, 1.0f}) {
    b.setColor(s.shoreColor);
    place({side * (half + s.shoreWidth / 2), s.shoreHeight / 2 - 0.5f, 0});
    zk::meshes::addBox(b, {s.shoreWidth, s.shoreHeight + 1, L});
    if (s.kerb) {
      b.setColor(s.kerbColor);
      place({side * (half + 0.4f), s.shoreHeight + 0.05f, 0});
      zk::meshes::addBox(b, {0.8f, 0.3f, L});
    }
  }
  // Each part is its own piece, so the renderer leaves out what is off screen or lost in the fog; the small
  // things (rocks, props) only within kSmallDetailDistance, where the fog has not yet swallowed them.
  constexpr float kSmallDetailDistance = 300;
  b.nextSubMesh();
  b.setColor(Color::white());
  for (int i = 0; i < s.rocks; i++) {
    float side = i % 2 ? 1.0f : -1.0f;
    auto rock = zk::meshes::rock(uint32_t(17 + (i % 4) * 31), 1.6f);
    place({side * random.range(half - 25, half - 4), waterLevel - 0.6f, random.range(-L / 2, L / 2)},
          Quaternion::euler(0, random.range(0.0f, 360.0f), 0), Vector3::one() * random.range(1.0f, 2.5f));
    b.append(*rock);
  }
  for (const PropSpec& p : s.props)
    for (int i = 0; i < p.count; i++) {
      float side = (i + int(p.prop)) % 2 ? 1.0f : -1.0f;
      Vector3 at{side * random.range(half + 3, half + s.shoreWidth - 3), s.shoreHeight,
                 random.range(-L / 2 + 2, L / 2 - 2)};
      Matrix4 base = Matrix4::trs(at, Quaternion::euler(0, random.range(0.0f, 360.0f), 0),
                                  Vector3::one() * random.range(0.85f, 1.2f));
      decor::addProp(b, p.prop, base, random);
    }
  b.nextSubMesh(0, kSmallDetailDistance);
  for (int i = 0; i < s.hills; i++) {
    float side = i % 2 ? 1.0f : -1.0f;
    float r = random.range(18.0f, 30.0f);
    b.setColor(
        {s.hillColor.r * random.range(0.85f, 1.1f), s.hillColor.g * random.range(0.85f, 1.1f), s.hillColor.b, 1});
    place({side * (half + s.shoreWidth + r * 0.6f), 0, random.range(-L / 2, L / 2)},
          Quaternion::euler(0, random.range(0.0f, 360.0f), 0), {1, random.range(0.45f, 0.8f), 1});
    zk::meshes::addIcosphere(b, r, 1, true);
  }
  return b.buildShared(name + " decor");
}

zk::TemplatePtr lakeTemplate(const std::string& name, const AssetFile& a, const BlockContext& ctx) {
  LakeLook s = lakeLook(name, a, ctx);
  const float length = s.length, width = s.width, waterLevel = ctx.waterLevel;
  const std::vector<ObstacleSpec> obstacles = s.obstacles;
  auto water = zk::meshes::waterPlane(width, length + 0.5f, 2.0f);
  auto waterMaterial = zk::Material::makeWater();
  auto decorMesh = lakeDecor(name, s, waterLevel);
  auto decorMaterial = zk::Material::make(Color::white(), "Scenery");
  auto rockMaterial = zk::Material::make(Color::white(), "Rock");
  auto obstacleMaterial = zk::Material::make(Color::white(), "Obstacle");
  auto buoyMesh = zk::meshes::buoy();
  auto rockMesh = zk::meshes::rock(23, 1.6f);
  auto ringMesh = zk::meshes::torus({1.2f, 0.35f, 32, 12, 8, Color::white()}, {0.95f, 0.3f, 0.2f, 1});
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    auto* block = blockRoot<WorldGeneration::EnvironmentTileBlock>(w, name, length, root);
    createChild(w, root, "Water", {0, waterLevel, 0})->addComponent<zk::MeshRenderer>(water, waterMaterial);
    // Its face is drawn with the scenery.
    GameObject* floor = createChild(w, root, "Floor", {0, -kFloorThickness / 2, 0});
    addBox(floor, {width, kFloorThickness, length});
    GameObject* landing = createChild(w, root, "WaterLandingTrigger", {0, waterLevel, 0});
    landing->setTag("WaterLandingTrigger");
    addBox(landing, {width, 0.6f, length})->isTrigger = true;
    createChild(w, root, "Scenery", {})->addComponent<zk::MeshRenderer>(decorMesh, decorMaterial);
    for (const ObstacleSpec& o : obstacles) {
      GameObject* go = createChild(w, root, "Obstacle", {o.x, waterLevel, o.z});
      if (o.type == "buoy") {
        go->addComponent<zk::MeshRenderer>(buoyMesh, obstacleMaterial);
        go->addComponent<zk::SphereCollider>()->radius = 0.6f;
      } else if (o.type == "rock") {
        go->transform().setLocalPosition({o.x, -0.2f, o.z});
        go->addComponent<zk::MeshRenderer>(rockMesh, rockMaterial);
        auto* c = go->addComponent<zk::SphereCollider>();
        c->radius = 1.4f;
        c->center = {0, 0.8f, 0};
      } else {
        go->addComponent<zk::MeshRenderer>(ringMesh, obstacleMaterial);
        addBox(go, {2.6f, 0.7f, 2.6f});
      }
      block->_obstacles.push_back(go->addComponent<PlayerControl::Obstacle>());
      go->setActive(false);  // obstacles show only once allowed
    }
    return root;
  });
}

// ---- Clouds ----

zk::TemplatePtr cloudTemplate(const std::string& name, const AssetFile& a) {
  float length = a.getFloat("length", 80, 5, 1000);
  int count = a.getInt("count", 3, 0, 20);
  float minH = a.getFloat("minHeight", 45, 0, 1000);
  float maxH = std::max(minH, a.getFloat("maxHeight", 80, 0, 1000));
  float spread = a.getFloat("spread", 140, 0, 2000);
  float size = optFloat(a, "puffSize", 14, 1, 200);
  Color color = optColor(a, "color", Color::white());
  // Beyond this distance a cloud is drawn with plain lobes. It is past the fog's end, where a lobe is fog
  // coloured and a few pixels across; most of the clouds ahead are that far, and the full lobes would cost
  // a software rasteriser four times the triangles for nothing anyone can see.
  const float plainFrom = optFloat(a, "plainFrom", 400, 0, 1e6f);
  zk::MeshBuilder b;
  zk::Random random(uint32_t(std::hash<std::string>{}(name)) ^ 0x5bd1e995u);
  std::vector<Matrix4> placements;
  for (int i = 0; i < count; i++) {
    Vector3 p{random.range(-spread, spread), random.range(minH, maxH), random.range(-length / 2, length / 2)};
    placements.push_back(Matrix4::trs(p, Quaternion::euler(0, random.range(0.0f, 360.0f), 0),
                                      Vector3::one() * random.range(0.8f, 1.8f)));
  }
  // Each cloud is a piece of its own, full then plain: all the full ones first, so that the plain pieces
  // in view (most often every one) follow each other and draw in one call.
  for (int detail : {1, 0}) {
    std::shared_ptr<zk::Mesh> shapes[3];
    for (int k = 0; k < 3; k++) shapes[k] = zk::meshes::cloudPuff(uint32_t(101 + k * 7), size, detail);
    for (size_t i = 0; i < placements.size(); i++) {
      b.setTransform(placements[i]);
      b.append(*shapes[i % 3]);
      b.nextSubMesh(detail ? 0.0f : plainFrom, detail ? plainFrom : std::numeric_limits<float>::infinity());
    }
  }
  std::shared_ptr<const zk::Mesh> mesh = b.buildShared(name);
  auto material = zk::Material::make(color, "Cloud");
  material->specular = 0;
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    blockRoot<WorldGeneration::WorldTileBlock>(w, name, length, root);
    if (count > 0) createChild(w, root, "Clouds", {})->addComponent<zk::MeshRenderer>(mesh, material);
    return root;
  });
}

}  // namespace

zk::TemplatePtr makeBlockTemplate(const std::string& tileName, const nlohmann::json& tile, const BlockContext& ctx) {
  AssetFile a(ctx.asset + ": tile '" + tileName + "'", tile);
  std::string kind = a.getString("kind", "");
  if (kind == "slide") return slideTemplate(tileName, a);
  if (kind == "lake") return lakeTemplate(tileName, a, ctx);
  if (kind == "clouds") return cloudTemplate(tileName, a);
  zk::log::get("assets")->error("{}: tile '{}' has an unknown kind '{}'", ctx.asset, tileName, kind);
  return nullptr;
}

}  // namespace zarnok
