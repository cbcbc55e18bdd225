/*
 * Builds a template for a gate across the lane: two posts on floats, a banner and a score label,
 * with an optional title and side cones. The asset is read and the mesh built once, when the
 * template is made. The factory lambda holds copies of the results, so the objects it creates
 * share one mesh and material and the asset isn't needed later.
 */
#include "game/content/marker_templates.h"
#include "game/content/scene_building.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix4.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/world_label.h"
#include "game/world/score_tile.h"

namespace zarnok {
namespace {

using zk::Color;
using zk::GameObject;
using zk::Matrix4;
using zk::Quaternion;
using zk::Vector3;

// Only three channels are read; alpha is set to 1 whatever def carries.
Color colorAt(const AssetFile& a, const std::string& key, Color def) {
  Vector3 v = a.getVector3(key, {def.r, def.g, def.b});
  return {v.x, v.y, v.z, 1};
}

}  // namespace

zk::TemplatePtr makeScoreMarkerTemplate(const AssetFile& a, const std::string& section, bool bestScore) {
  const std::string k = section + ".";
  const float width = a.getFloat(k + "width", 12, 1, 100);
  const float height = a.getFloat(k + "height", 7, 1, 100);
  const float labelHeight = a.getFloat(k + "labelHeight", 2, 0.1f, 50);
  const Color post = colorAt(a, k + "postColor", {1, 1, 1, 1});
  const Color banner = colorAt(a, k + "bannerColor", {0.2f, 0.5f, 0.95f, 1});
  Color label = colorAt(a, k + "labelColor", {1, 1, 1, 1});
  // An empty title means that no title child is created.
  const std::string title = a.find(k + "title") ? a.getString(k + "title", "") : "";

  zk::MeshBuilder b;
  b.setColor(post);
  for (float side : {-1.0f, 1.0f}) {
    // The post is height + 2 long around a centre at height / 2 - 1, so it runs from -2 up to
    // height: with height 7, from -2 to 7.
    b.setTransform(Matrix4::trs({side * width / 2, height / 2 - 1, 0}, Quaternion::identity(), Vector3::one()));
    zk::meshes::addCylinder(b, 0.18f, height + 2, 12, true);
    // A float at the foot of each post, so the gate sits on the water.
    b.setTransform(Matrix4::trs({side * width / 2, 0.2f, 0}, Quaternion::identity(), Vector3::one()));
    zk::meshes::addTorus(b, {0.6f, 0.25f, 20, 8, 6, Color::white()});
  }
  b.setColor(banner);
  b.setTransform(Matrix4::trs({0, height, 0}, Quaternion::identity(), Vector3::one()));
  zk::meshes::addBox(b, {width, labelHeight * 1.3f, 0.25f});
  if (bestScore)
    for (float side : {-1.0f, 1.0f}) {
      // Turning by -90 * side about z swings the cone's up axis outward, to +x at side 1 and to -x
      // at side -1. With width 12 the cones sit at x = 6.6 and -6.6.
      b.setTransform(Matrix4::trs({side * width / 2 + side * 0.6f, height + 1.6f, 0},
                                  Quaternion::euler(0, 0, -90 * side), Vector3::one()));
      zk::meshes::addCone(b, 0.5f, 1.2f, 3);
    }
  std::shared_ptr<const zk::Mesh> mesh = b.buildShared(section + " marker");
  auto material = zk::Material::make(Color::white(), "Marker");
  material->specular = 0.4f;
  const std::string name = bestScore ? "BestScoreMarker" : "ScoreMarker";
  label.a = 0;  // the score fades in as the marker drops into place

  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    GameObject* root = w.createObject(name);
    auto* tile = root->addComponent<WorldGeneration::ScoreTile>();
    tile->_bestScore = bestScore;
    // Start and End lie one unit apart along z, with the gate midway between them.
    tile->StartPoint = &createChild(w, root, "Start", {0, 0, -0.5f})->transform();
    tile->EndPoint = &createChild(w, root, "End", {0, 0, 0.5f})->transform();
    createChild(w, root, "Gate", {})->addComponent<zk::MeshRenderer>(mesh, material);
    // At z -1 the text stands clear of the banner, which is only 0.25 thick.
    auto* text = createChild(w, root, "Score", {0, height, -1.0f})->addComponent<zk::WorldLabel>("", labelHeight);
    text->setColor(label);
    tile->_text = text;
    if (!title.empty()) {
      auto* t = createChild(w, root, "Title", {0, height + labelHeight * 1.2f, -1.0f})
                    ->addComponent<zk::WorldLabel>(title, labelHeight * 0.7f);
      // The captured label colour already has alpha 0, so the title sets its own alpha of 1 to be
      // visible at once.
      t->setColor({label.r, label.g, label.b, 1});
    }
    return root;
  });
}

}  // namespace zarnok
