/*
 * Checks the order in which a generator goes through its worlds, using bare tiles without meshes
 * or colliders. A config built in memory is loaded into a fresh world, a player object is moved
 * forward in steps, and the name of each generated block is recorded. The names show which world
 * was chosen, and repeated rides with equal or different seeds show where the choice comes from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/core/world.h"
#include "game/world/environment_generator.h"

namespace {

using namespace WorldGeneration;

// The name is given to the template and to its instances, so a placed block can be traced to its
// world.
zk::TemplatePtr tile(const std::string& name) {
  return std::make_shared<zk::ObjectTemplate>(name, [name](zk::World& w) {
    zk::GameObject* go = w.createObject(name);
    auto* b = go->addComponent<WorldTileBlock>();
    // Markers at -5 and 5 make each tile 10 m long.
    for (float z : {-5.0f, 5.0f}) {
      zk::GameObject* m = w.createObject("marker");
      m->transform().setParent(&go->transform());
      m->transform().setLocalPosition({0, 0, z});
      (z < 0 ? b->StartPoint : b->EndPoint) = &m->transform();
    }
    return go;
  });
}

// One unique world of two zones, then two worlds for the random choice; each tile is named after its world.
WorldGenerationSetConfigPtr config() {
  auto c = std::make_shared<WorldGenerationSetConfig>();
  auto world = [](std::string name, bool unique, std::vector<std::vector<std::string>> zones) {
    WorldPars w;
    w.WorldName = name;
    w.IsUnique = unique;
    for (auto& tiles : zones) {
      ZonePars z;
      for (auto& t : tiles) z.Tiles.push_back(tile(t));
      w.Zones.push_back(z);
    }
    return w;
  };
  c->Worlds = {world("intro", true, {{"intro-a", "intro-b"}, {"intro-c"}}), world("left", false, {{"left"}}),
               world("right", false, {{"right"}})};
  c->SpawningPoolTemplate = std::make_shared<zk::ObjectTemplate>("pool", [](zk::World& w) {
    zk::GameObject* go = w.createObject("pool");
    go->addComponent<SpawnPool>();
    return go;
  });
  return c;
}

// The tile names a generator places over `metres` of ride in a world of the given seed.
std::vector<std::string> ride(uint32_t seed, float metres) {
  zk::World world(zk::WorldOptions{{}, seed});
  zk::GameObject* player = world.createObject("player");
  auto* gen = world.createObject("gen")->addComponent<EnvironmentGenerator>();
  gen->_distanceAhead = 50;
  gen->_distancePast = 10;
  std::vector<std::string> names;
  // Subscribed before LoadWorld, so that blocks placed during the load are recorded too.
  gen->BlockGenerated.add([&](WorldTileBlock* b) { names.push_back(b->gameObject()->name()); });
  gen->LoadWorld(config(), &player->transform());
  // Moves half a tile per frame: 1000 metres take 200 frames and cover about 100 tiles.
  for (float z = 0; z < metres; z += 5) {
    player->transform().setPosition({0, 0, z});
    world.runFrame(1.0f / 60.0f);
  }
  return names;
}

TEST(WorldOrder, ConfiguredWorldsInOrderThenSeededRandomNonUniqueWorlds) {
  auto names = ride(3, 1000);
  // Well below the 100 or so tiles expected, and enough to leave at least 55 random picks after
  // the first five.
  ASSERT_GE(names.size(), 60u);
  const std::vector<std::string> first{"intro-a", "intro-b", "intro-c", "left", "right"};
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), first);
  int left = 0, right = 0;
  for (size_t i = 5; i < names.size(); i++) {
    // rfind with position 0 returns 0 just when the name begins with "intro", so this covers all
    // three tiles of that world.
    EXPECT_NE(names[i].rfind("intro", 0), 0u) << "a unique world never comes back";
    (names[i] == "left" ? left : right)++;
  }
  // Both worlds must turn up repeatedly; a choice stuck on one side would leave the other near
  // zero.
  EXPECT_GT(left, 10);
  EXPECT_GT(right, 10);
  EXPECT_EQ(ride(3, 1000), names);  // the world's seed fixes the random choice
  EXPECT_NE(ride(4, 1000), names);
}

}  // namespace
