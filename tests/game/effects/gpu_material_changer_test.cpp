/*
 * Checks that a mesh with a GPUMaterialChanger has one material swapped on waking when the render
 * device is a Mali-400 or Mali-450, and keeps its materials on the other devices tried.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "game/effects/gpu_material_changer.h"
#include "tests/support/world_fixture.h"

namespace {

class GPUMaterialChangerTest : public zk::testing::WorldFixture {};

TEST_F(GPUMaterialChangerTest, ReplacesTheMaterialOnlyOnTheOldMaliParts) {
  struct Case {
    const char* device;
    int index;
    bool replaced;
  };
  for (Case c : {Case{"Mali-400 MP", 1, true}, Case{"Mali-450 MP", 0, true}, Case{"Mali-T860", 1, false},
                 Case{"Adreno (TM) 530", 1, false}, Case{"Null Device", 1, false}, Case{"Mali-400 MP", 2, false}}) {
    // The name must be in place before the batch ends, since the changer decides on waking; the
    // materials are checked without a step in between.
    world().system<zk::RenderScene>().setDeviceName(c.device);
    auto a = zk::Material::make(zk::Color::white(), "A"), b = zk::Material::make(zk::Color::white(), "B");
    auto simple = zk::Material::make(zk::Color::black(), "Simple");
    world().beginBatch();
    zk::GameObject* go = make("mesh");
    auto* r = go->addComponent<zk::MeshRenderer>();
    r->setMaterials({a, b});
    auto* changer = go->addComponent<Effects::GPUMaterialChanger>();
    changer->_newMat = simple;
    changer->_matIndex = c.index;
    world().endBatch();
    ASSERT_EQ(r->materials().size(), 2u) << c.device;
    // Index 2 lies past the two materials. The modulo folds it to slot 0, which can be read and
    // must be unchanged; the attempt shows up in the log instead.
    EXPECT_EQ(r->materials()[size_t(c.index % 2)] == simple, c.replaced) << c.device << " " << c.index;
  }
  EXPECT_TRUE(logs_.contains("mesh: no material at index 2 to replace"));
}

}  // namespace
