/*
 * Checks the generators that place blocks one after another or at fixed positions: a chain that
 * joins end point to start point, rows along z with or without gaps, and single objects from a
 * list. CountingBlock counts the calls a block gets, and def packs templates with a pool into the
 * data that the chain and the rows load. The chain gets its player through InitPlayer before
 * LoadWorld, the others as an argument to it. After that, step drops blocks left behind the player
 * and fills up ahead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/core/world.h"
#include "game/world/obstacle_generator.h"
#include "game/world/specific_objects_generator.h"
#include "game/world/world_generator_sequential.h"
#include "game/world/world_tile_block_generator.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace WorldGeneration;

// Counts the calls the generators make on their blocks.
struct CountingBlock : WorldTileBlock {
  // Lives outside the instances, so it can still be read after a reload has destroyed the pool. It
  // runs on from one test to the next, so compare it before and after instead of with a fixed
  // number.
  static inline int totalResets = 0;
  int inits = 0, resets = 0, hides = 0;
  void Init() override { inits++; }
  void ResetBlock() override {
    resets++;
    totalResets++;
  }
  void Hide() override { hides++; }
};

// A block with its start `toStart` behind and its end `toEnd` ahead of its origin; the end point `rise`
// above the start point.
zk::TemplatePtr block(const std::string& name, float toStart, float toEnd, float rise = 0) {
  // For example, block("a", 4, 6, 1) has its start at z -4 and its end at z 6 and y 1, so it is 10
  // long and leads one unit up.
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    zk::GameObject* go = w.createObject(name);
    auto* b = go->addComponent<CountingBlock>();
    zk::GameObject* s = w.createObject("start");
    s->transform().setParent(&go->transform());
    s->transform().setLocalPosition({0, 0, -toStart});
    zk::GameObject* e = w.createObject("end");
    e->transform().setParent(&go->transform());
    e->transform().setLocalPosition({0, rise, toEnd});
    b->StartPoint = &s->transform();
    b->EndPoint = &e->transform();
    return go;
  });
}

zk::TemplatePtr poolTemplate() {
  return std::make_shared<zk::ObjectTemplate>("pool", [](zk::World& w) { return w.createObject("pool"); });
}

WorldDefDataPtr def(std::vector<zk::TemplatePtr> tiles) {
  auto d = std::make_shared<WorldDefData>();
  for (auto& t : tiles) d->Elements.push_back({t, 1});
  d->SpawningPool = poolTemplate();
  return d;
}

class SequentialTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    player = make("player");
  }
  template <class G>
  G* generator() {
    auto* g = make("gen")->addComponent<G>();
    g->distanceAhead = 100;
    g->distancePast = 20;
    return g;
  }
  zk::GameObject* player = nullptr;
};

TEST_F(SequentialTest, ChainPutsEachStartOnThePreviousEndSoRisingBlocksClimb) {
  auto* gen = generator<WorldGeneratorSequential>();
  gen->InitPlayer(&player->transform());
  gen->LoadWorld(def({block("a", 4, 6, 1), block("b", 2, 3, 2)}));
  const auto& blocks = gen->generatedBlocks();
  ASSERT_GE(blocks.size(), 10u);
  zk::Vector3 first = blocks.front()->StartPoint->position();
  EXPECT_NEAR(first.z, -20, 1e-4);  // the player moved back by distancePast
  EXPECT_NEAR(first.y, -1, 1e-4);   // the first spawn point's height
  for (size_t i = 1; i < blocks.size(); i++) {
    zk::Vector3 end = blocks[i - 1]->EndPoint->position(), start = blocks[i]->StartPoint->position();
    EXPECT_NEAR((end - start).magnitude(), 0, 1e-3) << i;
    EXPECT_GT(blocks[i]->EndPoint->position().y, blocks[i - 1]->EndPoint->position().y);
  }
  EXPECT_GE(gen->spawnPoint().z, 100);
  // The last block starts before 100 while the chain ends at or past it: filling stops with the
  // first block that reaches the limit.
  EXPECT_LT(blocks.back()->StartPoint->position().z, 100);
  // The sequential chainer never initialises its blocks.
  for (auto* b : blocks) EXPECT_EQ(static_cast<CountingBlock*>(b)->inits, 0);

  // Both templates are drawn.
  bool sawA = false, sawB = false;
  for (auto* b : blocks) (b->gameObject()->name() == "a" ? sawA : sawB) = true;
  EXPECT_TRUE(sawA && sawB);

  for (int i = 1; i <= 30; i++) {
    player->transform().setPosition({0, 0, 10.0f * float(i)});
    step();
  }
  // With the player at 300 a block may stay while its end is at 280 or beyond.
  for (auto* b : gen->generatedBlocks()) EXPECT_GE(b->EndPoint->position().z + 20, 300);
  EXPECT_GE(gen->spawnPoint().z, 400);
}

TEST_F(SequentialTest, LimitsBoundTheChainAndMoveWithTheirSetters) {
  auto* gen = generator<WorldGeneratorSequential>();
  gen->distanceAhead = 1000;
  gen->InitPlayer(&player->transform());
  // The numbers are the lower limit, the length from there to the upper limit and the height of
  // the first start: 30 + 40 gives 70 as the last permitted start. distanceAhead is 1000 here so
  // that it does not cut the chain earlier.
  gen->LoadWorld(def({block("a", 5, 5)}), 30, 40, 3);
  const auto& blocks = gen->generatedBlocks();
  ASSERT_EQ(blocks.size(), 5u);  // starts at 30, 40, 50, 60, 70: the one starting at the upper limit is placed
  EXPECT_NEAR(blocks.front()->StartPoint->position().z, 30, 1e-4);
  EXPECT_NEAR(blocks.front()->StartPoint->position().y, 3, 1e-4);
  EXPECT_NEAR(blocks.back()->StartPoint->position().z, 70, 1e-4);

  gen->SetMaxGenerationZ(90);
  step();
  EXPECT_EQ(blocks.size(), 7u);

  // A lower limit ahead of the chain moves the spawn point there; the chain resumes from it.
  gen->SetMinGenerationZ(95);
  gen->SetMaxGenerationZ(110);
  step();
  // Starts at 95 and 105 fit under 110 and 115 does not, so two blocks join the seven.
  ASSERT_EQ(blocks.size(), 9u);
  EXPECT_NEAR(blocks[7]->StartPoint->position().z, 95, 1e-4);

  gen->ClearAndBuild();
  EXPECT_NEAR(gen->generatedBlocks().front()->StartPoint->position().z, 95, 1e-4);
  // Count covers blocks in use, so the nine cleared ones must no longer figure in it after the
  // rebuild.
  EXPECT_EQ(gen->spawnPool()->Count(), gen->generatedBlocks().size());
}

TEST_F(SequentialTest, ABlockThatDoesNotLeadForwardIsRefusedWithoutLooping) {
  auto* gen = generator<WorldGeneratorSequential>();
  gen->InitPlayer(&player->transform());
  // Start and end share the same z, so placing this block again and again would never bring the
  // chain closer to its limit.
  gen->LoadWorld(def({block("flat", 0, 0, 1)}));
  EXPECT_TRUE(gen->generatedBlocks().empty());
  EXPECT_TRUE(logs_.contains("does not lead forward along z"));
  EXPECT_EQ(gen->spawnPool()->Count(), 0u);
}

struct RowCase {
  const char* name;
  bool obstacles;
  float minGap, maxGap;
};

class RowTest : public SequentialTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, BlocksLineUpWithTheirGapsAndLeaveBehindThePlayer) {
  const RowCase& c = GetParam();
  // An ObstacleGenerator is used through the WorldTileBlockGenerator pointer, so both cases run
  // the same checks and differ in their gaps.
  WorldTileBlockGenerator* gen = c.obstacles ? generator<ObstacleGenerator>() : generator<WorldTileBlockGenerator>();
  // Origins off centre, so a placement measured on the wrong block would not join.
  gen->LoadWorld(def({block("short", 1, 3), block("long", 6, 2)}), &player->transform());
  const auto& blocks = gen->generatedBlocks();
  ASSERT_GE(blocks.size(), 8u);
  // A gap also comes before the first block: with gaps of 5 to 10 it starts between -15 and -10.
  EXPECT_GE(blocks.front()->StartPoint->position().z, -20 + c.minGap - 1e-4);
  EXPECT_LE(blocks.front()->StartPoint->position().z, -20 + c.maxGap + 1e-4);
  float smallest = 1e9f, largest = -1e9f;
  for (size_t i = 1; i < blocks.size(); i++) {
    float gap = blocks[i]->StartPoint->position().z - blocks[i - 1]->EndPoint->position().z;
    smallest = std::min(smallest, gap);
    largest = std::max(largest, gap);
    EXPECT_FLOAT_EQ(blocks[i]->transform().position().x, 0);
    EXPECT_EQ(static_cast<CountingBlock*>(blocks[i])->inits, 0);
  }
  EXPECT_GE(smallest, c.minGap - 1e-3);
  EXPECT_LE(largest, c.maxGap + 1e-3);
  if (c.obstacles) {
    EXPECT_GT(largest - smallest, 0.5f);  // the gap is drawn for each block
  }
  EXPECT_LT(blocks.back()->StartPoint->position().z, 100);
  EXPECT_GE(gen->nextStartZ(), 100);

  for (int i = 1; i <= 25; i++) {
    player->transform().setPosition({0, 0, 10.0f * float(i)});
    step();
  }
  for (auto* b : gen->generatedBlocks()) EXPECT_GE(b->EndPoint->position().z, 230 - 1e-3);
  EXPECT_EQ(gen->spawnPool()->Count(), gen->generatedBlocks().size());
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTest,
                         ::testing::Values(RowCase{"TileBlocks", false, 0, 0}, RowCase{"Obstacles", true, 5, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SequentialTest, RowStopsAtItsInstanceLimit) {
  auto* gen = generator<WorldTileBlockGenerator>();
  gen->_maxInstancesAmount = 3;
  gen->LoadWorld(def({block("a", 0.5f, 0.5f)}), &player->transform());
  EXPECT_EQ(gen->generatedBlocks().size(), 4u);  // the limit is passed, then refused
  EXPECT_TRUE(logs_.contains("Max instances amount reached."));
}

TEST_F(SequentialTest, SpecificObjectsArePlacedOnceAsThePlayerComesNear) {
  auto* gen = make("gen")->addComponent<SpecificObjectsGenerator>();
  gen->_spawningPoolTemplate = poolTemplate();
  auto near = block("near", 10, 10), far = block("far", 10, 10);
  // The generator takes entries out of this very list as it places them, which is why its size
  // shows what is still to come.
  auto list = std::make_shared<SpecificObjectList>(SpecificObjectList{{near, {2, 1, 100}}, {far, {0, 0, 2000}}});
  gen->LoadWorld(list, &player->transform());
  ASSERT_EQ(gen->generatedBlocks().size(), 1u);
  auto* first = static_cast<CountingBlock*>(gen->generatedBlocks()[0]);
  EXPECT_EQ(first->gameObject()->name(), "near");
  EXPECT_EQ(first->transform().position(), zk::Vector3(2, 1, 100));
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(list->size(), 1u);

  gen->HideAll();
  EXPECT_EQ(first->hides, 1);

  // Left behind (its end 110 more than 200 behind), it is reset and never comes back.
  player->transform().setPosition({0, 0, 309});
  step();
  EXPECT_EQ(gen->generatedBlocks().size(), 1u);
  // The limit behind the player is now 111, past the block's end at 110; at 309 it was 109 and the
  // block stayed.
  player->transform().setPosition({0, 0, 311});
  step();
  EXPECT_TRUE(gen->generatedBlocks().empty());
  // The block was switched off and kept, not destroyed, so the pointer can still be read here.
  EXPECT_EQ(first->resets, 1);
  EXPECT_FALSE(first->gameObject()->activeSelf());

  // The far one comes when 2000 - 10 < player z + 1300.
  player->transform().setPosition({0, 0, 689});
  step();
  EXPECT_TRUE(gen->generatedBlocks().empty());
  // The limit ahead goes from 1989 to 1991 and so passes the block's start at 1990.
  player->transform().setPosition({0, 0, 691});
  step();
  ASSERT_EQ(gen->generatedBlocks().size(), 1u);
  EXPECT_EQ(gen->generatedBlocks()[0]->gameObject()->name(), "far");
  EXPECT_TRUE(list->empty());
  // The near block's place is in range again at 0, but its entry left the list when it was placed.
  player->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(gen->generatedBlocks().size(), 1u);  // the near one does not come back

  // Loading again resets what is placed and starts a new pool.
  zk::Ref<SpawnPool> oldPool(gen->spawnPool());
  int resets = CountingBlock::totalResets;
  gen->LoadWorld(std::make_shared<SpecificObjectList>(), &player->transform());
  // Just the far block was placed at this moment; the near one had been reset before the count was
  // taken.
  EXPECT_EQ(CountingBlock::totalResets, resets + 1);
  EXPECT_FALSE(oldPool);
  EXPECT_TRUE(gen->generatedBlocks().empty());
}

}  // namespace
