#include "game/content/block_templates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics_components/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/slide_meshes.h"
#include "game/content/asset_file.h"
#include "game/run/obstacle.h"
#include "game/world/environment_tile_block.h"
#include "game/world/world_tile_block.h"

namespace zarnok {
namespace {

using zk::Color;
using zk::GameObject;
using zk::Vector3;

Color colorOf(const AssetFile& a, const std::string& key, Color def) {
  Vector3 v = a.getVector3(key, {def.r, def.g, def.b});
  return {v.x, v.y, v.z, 1};
}

GameObject* child(zk::World& w, GameObject* parent, const std::string& name, Vector3 local) {
  GameObject* go = w.createObject(name);
  go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(local);
  return go;
}

// The root of a block with its start and end markers.
template <class Block>
Block* blockRoot(zk::World& w, const std::string& name, float length, GameObject*& root) {
  root = w.createObject(name);
  auto* block = root->addComponent<Block>();
  block->StartPoint = &child(w, root, "Start", {0, 0, -length / 2})->transform();
  block->EndPoint = &child(w, root, "End", {0, 0, length / 2})->transform();
  return block;
}

void addRenderer(GameObject* go, std::shared_ptr<const zk::Mesh> mesh, std::shared_ptr<zk::Material> material) {
  go->addComponent<zk::MeshRenderer>(std::move(mesh), std::move(material));
}

zk::BoxCollider* addBox(GameObject* go, Vector3 size, Vector3 center = {}) {
  auto* c = go->addComponent<zk::BoxCollider>();
  c->size = size;
  c->center = center;
  return c;
}

zk::TemplatePtr slideTemplate(const std::string& name, const AssetFile& a) {
  zk::meshes::SlideDesc d;
  d.length = a.getFloat("length", 25, 5, 500);
  d.radius = a.getFloat("radius", 2, 0.8f, 10);
  d.arcDegrees = a.getFloat("arcDegrees", 200, 60, 360);
  d.stripes = a.getInt("stripes", 4, 0, 16);
  d.ringSpacing = a.find("ringSpacing") ? a.getFloat("ringSpacing", 0, 0, 100) : 0;
  d.innerColor = colorOf(a, "innerColor", d.innerColor);
  d.outerColor = colorOf(a, "outerColor", d.outerColor);
  d.lengthSegments = std::max(4, int(d.length / 2.5f));
  auto mesh = zk::meshes::slide(d);
  auto material = zk::Material::make(Color::white(), "Slide");
  material->doubleSided = true;
  material->specular = 0.3f;
  float length = d.length, radius = d.radius;
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    blockRoot<WorldGeneration::WorldTileBlock>(w, name, length, root);
    // The section runs along +z from its origin with its centre line `radius` above the floor.
    addRenderer(child(w, root, "Mesh", {0, radius, -length / 2}), mesh, material);
    // The walls keep the tube in the channel; the lake's floor below (top at y = 0) carries it.
    addBox(child(w, root, "WallLeft", {-radius - 0.1f, radius * 0.5f, 0}), {0.2f, radius, length});
    addBox(child(w, root, "WallRight", {radius + 0.1f, radius * 0.5f, 0}), {0.2f, radius, length});
    return root;
  });
}

struct ObstacleSpec {
  std::string type;
  float x = 0, z = 0;
};

zk::TemplatePtr lakeTemplate(const std::string& name, const AssetFile& a, const BlockContext& ctx) {
  float length = a.getFloat("length", 50, 5, 500);
  float width = a.getFloat("width", 160, 20, 1000);
  int rocks = a.getInt("rocks", 4, 0, 50);
  std::vector<ObstacleSpec> obstacles;
  if (const auto* list = a.find("obstacles"); list && list->is_array()) {
    for (auto& o : *list) {
      ObstacleSpec s;
      s.type = o.value("type", std::string("buoy"));
      s.x = o.value("x", 0.0f);
      s.z = std::clamp(o.value("z", 0.0f), -length / 2, length / 2);
      if (s.type != "buoy" && s.type != "rock" && s.type != "ring") {
        zk::log::get("assets")->warn("{}: tile '{}' has an obstacle of unknown type '{}'; using a buoy", ctx.asset,
                                     name, s.type);
        s.type = "buoy";
      }
      obstacles.push_back(s);
    }
  }
  float waterLevel = ctx.waterLevel;
  auto water = zk::meshes::waterPlane(width, length + 0.5f, 2.0f);
  auto waterMaterial = zk::Material::makeWater();
  auto floorMaterial = zk::Material::make({0.85f, 0.78f, 0.55f, 1}, "Sand");
  auto floorMesh = zk::meshes::box({width, 0.2f, length}, Color::white());
  auto shoreMesh = zk::meshes::box({30, 3, length}, {0.35f, 0.7f, 0.3f, 1});
  auto grass = zk::Material::make(Color::white(), "Shore");
  auto rockMaterial = zk::Material::make(Color::white(), "Rock");
  auto buoyMesh = zk::meshes::buoy();
  auto ringMesh = zk::meshes::torus({1.2f, 0.35f, 32, 12, 8, Color::white()}, {0.95f, 0.3f, 0.2f, 1});
  auto obstacleMaterial = zk::Material::make(Color::white(), "Obstacle");
  std::vector<std::shared_ptr<zk::Mesh>> rockMeshes;
  for (int i = 0; i < 4; i++) rockMeshes.push_back(zk::meshes::rock(uint32_t(17 + i * 31), 1.6f));
  uint32_t seed = uint32_t(std::hash<std::string>{}(name));
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    auto* block = blockRoot<WorldGeneration::EnvironmentTileBlock>(w, name, length, root);
    addRenderer(child(w, root, "Water", {0, waterLevel, 0}), water, waterMaterial);
    GameObject* floor = child(w, root, "Floor", {0, -0.1f, 0});
    addRenderer(floor, floorMesh, floorMaterial);
    addBox(floor, {width, 0.2f, length});
    GameObject* landing = child(w, root, "WaterLandingTrigger", {0, waterLevel, 0});
    landing->setTag("WaterLandingTrigger");
    addBox(landing, {width, 0.6f, length})->isTrigger = true;
    for (float side : {-1.0f, 1.0f})
      addRenderer(child(w, root, "Shore", {side * (width / 2 + 15), 1.0f, 0}), shoreMesh, grass);
    zk::Random random(seed);
    for (int i = 0; i < rocks; i++) {
      float side = i % 2 ? 1.0f : -1.0f;
      Vector3 p{side * random.range(width / 2 - 25, width / 2 - 4), waterLevel - 0.6f, random.range(-length / 2, length / 2)};
      GameObject* r = child(w, root, "ShoreRock", p);
      r->transform().setLocalScale(Vector3::one() * random.range(1.0f, 2.5f));
      addRenderer(r, rockMeshes[size_t(i) % rockMeshes.size()], rockMaterial);
    }
    for (const ObstacleSpec& s : obstacles) {
      GameObject* o = child(w, root, "Obstacle", {s.x, waterLevel, s.z});
      if (s.type == "buoy") {
        addRenderer(o, buoyMesh, obstacleMaterial);
        auto* c = o->addComponent<zk::SphereCollider>();
        c->radius = 0.6f;
      } else if (s.type == "rock") {
        addRenderer(o, rockMeshes[0], rockMaterial);
        o->transform().setLocalPosition({s.x, -0.2f, s.z});
        auto* c = o->addComponent<zk::SphereCollider>();
        c->radius = 1.4f;
        c->center = {0, 0.8f, 0};
      } else {
        addRenderer(o, ringMesh, obstacleMaterial);
        addBox(o, {2.6f, 0.7f, 2.6f});
      }
      block->_obstacles.push_back(o->addComponent<PlayerControl::Obstacle>());
      o->setActive(false);  // obstacles show only once allowed
    }
    return root;
  });
}

zk::TemplatePtr cloudTemplate(const std::string& name, const AssetFile& a) {
  float length = a.getFloat("length", 80, 5, 1000);
  int count = a.getInt("count", 3, 0, 20);
  float minH = a.getFloat("minHeight", 45, 0, 1000);
  float maxH = std::max(minH, a.getFloat("maxHeight", 80, 0, 1000));
  float spread = a.getFloat("spread", 140, 0, 2000);
  std::vector<std::shared_ptr<zk::Mesh>> puffs;
  for (int i = 0; i < 3; i++) puffs.push_back(zk::meshes::cloudPuff(uint32_t(101 + i * 7), 14.0f));
  auto material = zk::Material::make({1, 1, 1, 1}, "Cloud");
  material->specular = 0;
  uint32_t seed = uint32_t(std::hash<std::string>{}(name)) ^ 0x5bd1e995u;
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = nullptr;
    blockRoot<WorldGeneration::WorldTileBlock>(w, name, length, root);
    zk::Random random(seed);
    for (int i = 0; i < count; i++) {
      Vector3 p{random.range(-spread, spread), random.range(minH, maxH), random.range(-length / 2, length / 2)};
      GameObject* c = child(w, root, "Cloud", p);
      c->transform().setLocalScale(Vector3::one() * random.range(0.8f, 1.8f));
      addRenderer(c, puffs[size_t(i) % puffs.size()], material);
    }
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
