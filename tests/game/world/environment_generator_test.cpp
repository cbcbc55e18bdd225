/*
 * Checks how EnvironmentGenerator lays a row of tile blocks around a player along z, drops those
 * left behind and reuses them through a spawn pool. The fixture builds its input in code: block
 * makes a tile template, worldOf wraps tiles into a world with one zone, and config joins worlds
 * with a pool template. A test hands such a config and the player's transform to LoadWorld, which
 * places the first blocks at once; moves of the player are then picked up by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/object_template.h"
#include "engine/core/world.h"
#include "game/run/game_manager.h"
#include "game/world/environment_generator.h"
#include "game/world/environment_tile_block.h"
#include "game/world/obstacle.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace WorldGeneration;

class GeneratorTest : public zk::testing::WorldFixture {
 protected:
  // A block of the given length with its origin in the middle; obstacles at the given local z.
  zk::TemplatePtr block(std::string name, float length, std::vector<float> obstacleZ = {}) {
    return std::make_shared<zk::ObjectTemplate>(name, [name, length, obstacleZ](zk::World& w) {
      zk::GameObject* go = w.createObject(name);
      auto* b = go->addComponent<EnvironmentTileBlock>();
      zk::GameObject* s = w.createObject("start");
      s->transform().setParent(&go->transform());
      // Start and end are children, so their world positions follow the block wherever it is
      // placed. A length of 10 puts them at -5 and 5 around the origin.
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
  // The unique flag decides the order: after one pass through the list, worlds without it are the
  // ones drawn again, and if all have it the list starts over.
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
    // With the player at z 0 the row covers -20 to 100. The block counts expected below follow
    // from these 120 units, for example twelve blocks of length 10 to fill them.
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

TEST_F(GeneratorTest, BlocksJoinEndToEndAndLeaveBehindThePlayer) {
  auto a = block("a", 10), b = block("b", 20);
  gen->LoadWorld(config({worldOf("w", false, {a, b})}), &player->transform());
  const auto& blocks = gen->generatedBlocks();
  ASSERT_GE(blocks.size(), 8u);
  for (size_t i = 1; i < blocks.size(); i++)
    EXPECT_NEAR(blocks[i - 1]->EndPoint->position().z, blocks[i]->StartPoint->position().z, 1e-4);
  EXPECT_NEAR(blocks.front()->StartPoint->position().z, -20, 1e-4);
  EXPECT_GE(gen->spawnEndZ(), 100);
  // The longest block is 20, so the last one must have started before 100: placement goes on while
  // the row's end is short of the limit and then stops.
  EXPECT_LT(gen->spawnEndZ() - 20, 100);

  size_t instancesBefore = gen->spawnPool()->instantiatedCount();
  for (int i = 0; i < 100; i++) {
    player->transform().translate({0, 0, 3});
    step();
  }
  for (auto* blk : gen->generatedBlocks())
    EXPECT_GE(blk->EndPoint->position().z, player->transform().position().z - 20 - 1e-3);
  // Despawned blocks were reused, so few new instances were made for 300 m.
  EXPECT_LT(gen->spawnPool()->instantiatedCount() - instancesBefore, 6u);
}

TEST_F(GeneratorTest, EveryListenerHearsEachPlacedAndEachRemovedBlock) {
  auto a = block("a", 10);
  std::vector<WorldTileBlock*> placed[2], removed[2];
  for (int i = 0; i < 2; i++) {
    gen->BlockGenerated.add([&placed, i](WorldTileBlock* b) { placed[i].push_back(b); });
    gen->BlockRemoved.add([&removed, i](WorldTileBlock* b) { removed[i].push_back(b); });
  }
  gen->LoadWorld(config({worldOf("w", false, {a})}), &player->transform());
  const std::vector<WorldTileBlock*> first = gen->generatedBlocks();
  ASSERT_FALSE(first.empty());
  // The player at 25 puts the removal limit at 5. Blocks ending at -10 and 0 lie behind it and go;
  // the next one ends at 10 and stays.
  player->transform().translate({0, 0, 25});  // the first blocks fall more than 20 m behind
  step();
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    EXPECT_GT(placed[i].size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), placed[i].begin())) << "in placement order";
    EXPECT_EQ(removed[i].size(), 2u) << "the two blocks that ended more than 20 m behind";
    EXPECT_NE(std::find(removed[i].begin(), removed[i].end(), first.front()), removed[i].end());
  }
  EXPECT_EQ(placed[0], placed[1]);
  EXPECT_EQ(removed[0], removed[1]);
}

TEST_F(GeneratorTest, WorldsInOrderThenRandomNonUnique) {
  auto w0 = worldOf("u0", true, {block("u0", 10)});
  auto w1 = worldOf("u1", true, {block("u1", 10)});
  auto w2 = worldOf("r", false, {block("r", 10)});
  gen->LoadWorld(config({w0, w1, w2}), &player->transform());
  auto names = placedNames();
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "u0");
  EXPECT_EQ(names[1], "u1");
  for (size_t i = 2; i < names.size(); i++) EXPECT_EQ(names[i], "r");
}

TEST_F(GeneratorTest, AllUniqueWorldsCycleInOrderAndAreReported) {
  // Blocks of 30 need four places to cover -20 to 100, so the order a, b, a, b fits and shows the
  // second pass.
  gen->LoadWorld(config({worldOf("a", true, {block("a", 30)}), worldOf("b", true, {block("b", 30)})}),
                 &player->transform());
  EXPECT_TRUE(logs_.contains("All worlds was checked as unique."));
  auto names = placedNames();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[2], "a");
  EXPECT_EQ(names[3], "b");
}

TEST_F(GeneratorTest, MaxSpawnZCutsTheSlideAndReportsItsEnd) {
  gen->LoadWorld(config({worldOf("w", false, {block("a", 10)})}), &player->transform());
  float end = 0;
  // Blocks start at -20, -10 and so on up to 30; the next start, 40, lies past 35. The end of the
  // last block kept is handed back through the second argument.
  gen->SetMaxSpawnZ(35, end);
  EXPECT_FLOAT_EQ(end, 40);  // the last block beginning at or before 35 ends at 40
  for (auto* b : gen->generatedBlocks()) EXPECT_LE(b->StartPoint->position().z, 35 + 1e-4);
}

TEST_F(GeneratorTest, InstanceLimitStopsPlacement) {
  // Blocks of length 1 would need 120 to fill the span, so the limit is what stops the row. It
  // lets one more than its value through: four blocks for a limit of 3.
  gen->_maxInstancesAmount = 3;
  gen->LoadWorld(config({worldOf("w", false, {block("a", 1)})}), &player->transform());
  EXPECT_EQ(gen->generatedBlocks().size(), 4u);
  EXPECT_TRUE(logs_.contains("Max instances amount reached."));
}

TEST_F(GeneratorTest, ObstaclesOnlyFromThePermittedZ) {
  gen->LoadWorld(config({worldOf("w", false, {block("a", 20, {-5, 5})})}), &player->transform());
  // Block edges fall on multiples of 20, so the limit of 40 lies between two blocks: the obstacle
  // at 35 stays off and the one at 45 comes on.
  PlayerControl::GameManager::ObstaclesAllowed.Fire(40.0f);
  step();
  for (auto* b : gen->generatedBlocks()) {
    auto* eb = static_cast<EnvironmentTileBlock*>(b);
    for (auto* o : eb->_obstacles)
      EXPECT_EQ(o->gameObject()->activeSelf(), o->transform().position().z >= 40) << o->transform().position().z;
  }
}

TEST_F(GeneratorTest, ReloadRebuildsFromTheFirstWorldWithANewPool) {
  auto cfg = config({worldOf("first", true, {block("first", 10)}), worldOf("r", false, {block("r", 10)})});
  gen->LoadWorld(cfg, &player->transform());
  SpawnPool* oldPool = gen->spawnPool();
  // The Ref turns false once the old pool is destroyed, so the raw pointer need not be touched
  // after the reload.
  zk::Ref<SpawnPool> oldRef(oldPool);
  player->transform().setPosition({0, 0, 500});
  step(2);
  // The player has to be back at 0 before the load, because the row is laid out from its position.
  player->transform().setPosition({0, 0, 0});
  gen->LoadWorld(cfg, &player->transform());
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(placedNames().front(), "first");
}

// A block taken back from the pool comes with its obstacles off and where its template put them, whatever the
// run before did to them.
TEST_F(GeneratorTest, AReusedBlockHasItsObstaclesOffAndBackInPlace) {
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
  // Moves the removal limit to 40, so blocks that ended before it go back to the pool while the
  // row grows from 100 towards 160.
  player->transform().translate({0, 0, 60});
  step();
  int reused = 0;
  for (auto* b : gen->generatedBlocks())
    for (auto* o : static_cast<EnvironmentTileBlock*>(b)->_obstacles) {
      // Both conditions are needed: a knocked obstacle in a block whose origin lies before the old
      // row end has not left its place, and an obstacle that was not knocked belongs to a new
      // instance.
      if (!knocked.count(o) || b->transform().position().z < placedBefore) continue;  // still in its first use
      reused++;
      EXPECT_FALSE(o->gameObject()->activeSelf());
      EXPECT_EQ(o->transform().localPosition(), zk::Vector3(0, 0, 2));
    }
  EXPECT_GT(reused, 0) << "no block was taken back from the pool";
}

// The next run reloads the slide and lifts the last run's cut: blocks are placed past it again.
TEST_F(GeneratorTest, LiftingTheSpawnLimitPlacesBlocksPastTheOldCut) {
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
