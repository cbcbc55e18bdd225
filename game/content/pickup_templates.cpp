/*
 * Makes the gem or coin template. The mesh, material and catch radius are worked out once from the
 * asset and copied into the factory lambda, so the pickups it creates share one mesh and material.
 * Each created object has its body, trigger and pickup logic on the root and its visible model on
 * a child.
 */
#include "game/content/pickup_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix4.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "game/content/scene_building.h"
#include "game/pickups/pickup.h"

namespace zarnok {
namespace {

using zk::Color;
using zk::Matrix4;
using zk::Quaternion;
using zk::Vector3;

// The asset gives three channels; alpha is fixed at 1.
Color pickupColor(const AssetFile& a, const std::string& key, Color def) {
  Vector3 v = a.getVector3(key, {def.r, def.g, def.b});
  return {v.x, v.y, v.z, 1};
}

// Two low cones base to base: a cut stone with as many facets as the asset asks.
std::shared_ptr<const zk::Mesh> gemMesh(const AssetFile& a) {
  const float radius = a.getFloat("gem.radius", 0.55f, 0.05f, 10);
  const float height = a.getFloat("gem.height", 1.3f, 0.1f, 20);
  const int facets = a.getInt("gem.facets", 6, 3, 32);
  zk::MeshBuilder b;
  b.setColor(pickupColor(a, "gem.color", {0.2f, 0.85f, 0.95f, 1}));
  b.setTransform(Matrix4::trs({0, 0, 0}, Quaternion::identity(), Vector3::one()));
  // The height is split 0.35 above the girdle and 0.65 below: at 1.3 the crown is 0.455 tall and
  // the point 0.845 deep. Both cones need the same radius and facet count for their rims to meet.
  zk::meshes::addCone(b, radius, height * 0.35f, facets);
  b.setTransform(Matrix4::trs({0, 0, 0}, Quaternion::euler(180, 0, 0), Vector3::one()));
  zk::meshes::addCone(b, radius, height * 0.65f, facets);
  return b.buildShared("gem pickup");
}

// A flat cylinder standing up and facing the vehicle as it comes.
std::shared_ptr<const zk::Mesh> coinMesh(const AssetFile& a) {
  const float radius = a.getFloat("coin.radius", 0.5f, 0.05f, 10);
  const float thickness = a.getFloat("coin.thickness", 0.12f, 0.01f, 5);
  const int segments = a.getInt("coin.segments", 24, 6, 64);
  zk::MeshBuilder b;
  b.setColor(pickupColor(a, "coin.color", {1, 0.8f, 0.15f, 1}));
  // A quarter turn about x lays the cylinder's axis along z, so its round faces look along the
  // lane.
  b.setTransform(Matrix4::trs({0, 0, 0}, Quaternion::euler(90, 0, 0), Vector3::one()));
  zk::meshes::addCylinder(b, radius, thickness, segments, true);
  return b.buildShared("coin pickup");
}

}  // namespace

zk::TemplatePtr makePickupTemplate(const AssetFile& a, Pickups::PickupType type) {
  // A type other than HardCurrency gets the coin section and mesh.
  const bool gem = type == Pickups::PickupType::HardCurrency;
  const std::string section = gem ? "gem" : "coin";
  // The default radii reach past the mesh, so contact comes before the shapes touch: 0.9 against a
  // gem radius of 0.55, and 0.8 against a coin radius of 0.5.
  const float catchRadius = a.getFloat(section + ".catchRadius", gem ? 0.9f : 0.8f, 0.05f, 20);
  std::shared_ptr<const zk::Mesh> mesh = gem ? gemMesh(a) : coinMesh(a);
  auto material = zk::Material::make(Color::white(), gem ? "Gem" : "Coin");
  material->specular = gem ? 0.9f : 0.6f;
  const std::string name = gem ? "GemPickup" : "CoinPickup";

  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    zk::GameObject* root = w.createObject(name);
    auto* body = root->addComponent<zk::Rigidbody>();
    // Forces don't move a kinematic body, so the pickup stays where code puts it.
    body->def.kinematic = true;
    body->def.useGravity = false;
    auto* trigger = root->addComponent<zk::SphereCollider>();
    trigger->radius = catchRadius;
    trigger->isTrigger = true;
    auto* pickup = root->addComponent<Pickups::Pickup>();
    pickup->Type = type;
    // The mesh sits on a child that the pickup knows as _model, so it can be moved or hidden apart
    // from the trigger on the root.
    pickup->_model = createChild(w, root, "Model", {});
    pickup->_model->addComponent<zk::MeshRenderer>(mesh, material);
    return root;
  });
}

}  // namespace zarnok
