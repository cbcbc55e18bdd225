#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/object_template.h"
#include "engine/core/world.h"
#include "game/run/game_manager.h"
#include "game/run/obstacle.h"
#include "game/world/environment_generator.h"
#include "game/world/environment_tile_block.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace WorldGeneration;

class BlockReuseTest : public zk::testing::WorldFixture {
 protected:
  // A block of the given length with its origin in the middle; obstacles at the given local z.
  zk::TemplatePtr block(std::string name, float length, std::vector<float> obstacleZ = {}) {
    return std::make_shared<zk::ObjectTemplate>(name, [name, length, obstacleZ](zk::World& w) {
      zk::GameObject* go = w.createObject(name);
      auto* b = go->addComponent<EnvironmentTileBlock>();
      zk::GameObject* s = w.createObject("start");
      s->transform().setParent(&go->transform());
      s->transform().setLocalPosition({0, 0, -length / 2});
      zk::GameObject* e = w.createObject("end");
      e->transform().setParent(&go->transform());
      e->transform().setLocalPosition({0, 0, length / 2});
      b->StartPoint = &s->transform();
      b->EndPoint = &e->transform();
      for (float z : obstacleZ) {
        zk::GameObject* o = w.createObject("obstacle");
        o->transform().setParent(&go->transform());
        o->transform().setLocalPosition({0, 0, z});
        b->_obstacles.push_back(o->addComponent<PlayerControl::Obstacle>());
        o->setActive(false);
      }
      return go;
    });
  }
  WorldGenerationSetConfigPtr config(std::vector<WorldPars> worlds) {
    auto c = std::make_shared<WorldGenerationSetConfig>();
    c->Worlds = std::move(worlds);
    c->SpawningPoolTemplate = std::make_shared<zk::ObjectTemplate>("pool", [](zk::World& w) {
      zk::GameObject* go = w.createObject("pool");
      go->addComponent<SpawnPool>();
      return go;
    });
    return c;
  }
  WorldPars worldOf(std::string name, bool unique, std::vector<zk::TemplatePtr> tiles) {
    WorldPars w;
    w.WorldName = name;
    w.IsUnique = unique;
    ZonePars z;
    z.Tiles = std::move(tiles);
    w.Zones.push_back(z);
    return w;
  }
  void SetUp() override {
    WorldFixture::SetUp();
    player = make("player");
    gen = make("gen")->addComponent<EnvironmentGenerator>();
    gen->_distanceAhead = 100;
    gen->_distancePast = 20;
  }
  std::vector<std::string> placedNames() {
    std::vector<std::string> out;
    for (auto* b : gen->generatedBlocks()) out.push_back(b->gameObject()->name());
    return out;
  }
  zk::GameObject* player;
  EnvironmentGenerator* gen;
};

// A block taken back from the pool comes with its obstacles off and where its template put them, whatever the
// run before did to them.
TEST_F(BlockReuseTest, AReusedBlockHasItsObstaclesOffAndBackInPlace) {
  gen->LoadWorld(config({worldOf("w", false, {block("a", 10, {2})})}), &player->transform());
  PlayerControl::GameManager::ObstaclesAllowed.Fire(-1000.0f);
  step();
  const float placedBefore = gen->spawnEndZ();
  std::set<PlayerControl::Obstacle*> knocked;
  for (auto* b : gen->generatedBlocks())
    for (auto* o : static_cast<EnvironmentTileBlock*>(b)->_obstacles) {
      ASSERT_TRUE(o->gameObject()->activeSelf());
      o->transform().setLocalPosition({3, 1, 2});  // knocked aside by the ride
      knocked.insert(o);
    }
  player->transform().translate({0, 0, 60});
  step();
  int reused = 0;
  for (auto* b : gen->generatedBlocks())
    for (auto* o : static_cast<EnvironmentTileBlock*>(b)->_obstacles) {
      if (!knocked.count(o) || b->transform().position().z < placedBefore) continue;  // still in its first use
      reused++;
      EXPECT_FALSE(o->gameObject()->activeSelf());
      EXPECT_EQ(o->transform().localPosition(), zk::Vector3(0, 0, 2));
    }
  EXPECT_GT(reused, 0) << "no block was taken back from the pool";
}

// The next run reloads the slide and lifts the last run's cut: blocks are placed past it again.
TEST_F(BlockReuseTest, LiftingTheSpawnLimitPlacesBlocksPastTheOldCut) {
  auto slide = config({worldOf("w", false, {block("a", 10)})});
  gen->LoadWorld(slide, &player->transform());
  float end = 0;
  gen->SetMaxSpawnZ(35, end);
  gen->LoadWorld(slide, &player->transform());
  gen->SetMaxSpawnZ(std::numeric_limits<float>::max());
  step();
  float farthest = -1;
  for (auto* b : gen->generatedBlocks()) farthest = std::max(farthest, b->StartPoint->position().z);
  EXPECT_GT(farthest, 60);  // as far ahead as the slide reaches, past the old cut at 35
}

}  // namespace
