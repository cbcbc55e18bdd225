/*
 * Checks the level content from the asset files up to whole played runs. Shipped block sets are
 * loaded and each tile template is placed once at the origin, where its markers, colliders and
 * mesh pieces are measured. Faulty sets written as JSON text must give a null config and a log
 * line that names the asset. A small set of unique worlds then drives one generator directly.
 * Last, ten autoplayed runs go through the complete game scene, with callbacks wrapped to record
 * scores and slide blocks while pool counts are compared after each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_label.h"
#include "game/content/block_set.h"
#include "game/content/game_scene.h"
#include "game/content/world_content.h"
#include "game/run/custom_time.h"
#include "game/run/run_links.h"
#include "game/world/environment_generator.h"
#include "game/world/environment_tile_block.h"
#include "game/world/obstacle.h"
#include "game/world/world_score_controller.h"
#include "tests/support/world_fixture.h"

namespace {

using WorldGeneration::EnvironmentGenerator;
using WorldGeneration::WorldTileBlock;

// Collects into a set so that a template named by several zones is measured once. The pointers are
// borrowed from the config and must not be used after it is gone.
std::set<const zk::ObjectTemplate*> tilesOf(const WorldGeneration::WorldGenerationSetConfig& c) {
  std::set<const zk::ObjectTemplate*> out;
  for (auto& w : c.Worlds)
    for (auto& z : w.Zones)
      for (auto& t : z.Tiles) out.insert(t.get());
  return out;
}

// `kind` selects the branch of checks and also becomes the test's name suffix, so it must stay
// unique and made of letters, digits or underscores, as GoogleTest demands.
struct SetCase {
  const char* asset;
  const char* kind;
  size_t worlds;
};

class BlockSetAssets : public zk::testing::WorldFixture, public ::testing::WithParamInterface<SetCase> {};

TEST_P(BlockSetAssets, BlocksJoinExactlyAndCarryTheirParts) {
  const SetCase& c = GetParam();
  zarnok::BlockSet set = zarnok::loadBlockSet(c.asset, 0.35f);
  ASSERT_NE(set.config, nullptr);
  // The null and count checks would still pass if a value had been replaced while loading, so the
  // log is searched for that too.
  EXPECT_FALSE(logs_.contains("using the built-in default")) << "every designer value is usable";
  EXPECT_EQ(set.config->Worlds.size(), c.worlds);
  const std::string kind = c.kind;

  // Lengths are averaged over the sequence as placed, each tile counted as often as the zones name it.
  float placedLength = 0;
  int placed = 0;
  // Filled once per template here and read again in the averaging loop at the end, which walks the
  // same tiles and so finds an entry for each.
  std::map<const zk::ObjectTemplate*, float> lengths;
  for (const zk::ObjectTemplate* tpl : tilesOf(*set.config)) {
    SCOPED_TRACE(tpl->name());
    // Placed at the origin, so world positions read below are also offsets within the tile.
    zk::GameObject* go = tpl->instantiate(world(), {0, 0, 0});
    auto* block = go->getComponent<WorldTileBlock>();
    ASSERT_NE(block, nullptr);
    zk::Vector3 s = block->StartPoint->position(), e = block->EndPoint->position();
    EXPECT_FLOAT_EQ(s.x, e.x);  // straight: start and end on one line along z
    EXPECT_FLOAT_EQ(s.y, e.y);
    // The tile is centred on its origin: a 20 m tile has its start at z -10 and its end at z 10,
    // giving a length of 20.
    EXPECT_NEAR(s.z, -e.z, 1e-4);
    float length = e.z - s.z;
    lengths[tpl] = length;

    if (kind == "slide") {
      zk::Transform* meshTr = go->transform().find("Mesh");
      ASSERT_NE(meshTr, nullptr);
      // Bounds are in the mesh's own space, so the object's z is added below to compare them with
      // the markers. That sum holds for a mesh object that is neither rotated nor scaled.
      const zk::Bounds& b = meshTr->gameObject()->getComponent<zk::MeshRenderer>()->mesh()->bounds();
      EXPECT_NEAR(meshTr->position().z + b.min().z, s.z, 1e-3);  // the tube ends on the markers
      EXPECT_NEAR(meshTr->position().z + b.max().z, e.z, 1e-3);
      // A part drawn only up to some distance (round lights) has a plainer self from there on.
      auto* renderer = meshTr->gameObject()->getComponent<zk::MeshRenderer>();
      const zk::Mesh& mesh = *renderer->mesh();
      for (size_t i = 0; i < mesh.subMeshCount(); i++) {
        const float until = mesh.subMesh(i).maxDistance;
        // An infinite limit means the piece is drawn at any range beyond its start and needs no
        // successor.
        if (std::isinf(until)) continue;
        bool continued = false;
        // A successor starts at exactly the distance where piece i stops, shares its material and
        // has fewer indices. If piece i ends at 40, some piece must have minDistance 40; the
        // comparison is exact, so 40.001 would leave a gap and fail.
        for (size_t j = 0; j < mesh.subMeshCount(); j++)
          continued |= mesh.subMesh(j).minDistance == until && renderer->material(j) == renderer->material(i) &&
                       mesh.subMesh(j).indexCount < mesh.subMesh(i).indexCount;
        EXPECT_TRUE(continued) << "piece " << i << " vanishes at " << until << " m";
      }
      std::vector<zk::BoxCollider*> walls;
      go->getComponentsInChildren(walls, true);
      // Stops the test on a wrong count, because walls[0] and walls[1] are indexed below.
      ASSERT_EQ(walls.size(), 2u);
      for (auto* w : walls) EXPECT_FLOAT_EQ(w->size.z, length);
      // The product is negative just when the two x values have opposite signs; a wall at x 0
      // fails as well.
      EXPECT_LT(walls[0]->transform().position().x * walls[1]->transform().position().x, 0);  // one each side
    } else if (kind == "lake") {
      // The lookup above went through the base type; obstacles exist on the derived block, so a
      // lake tile must really be one.
      auto* env = dynamic_cast<WorldGeneration::EnvironmentTileBlock*>(block);
      ASSERT_NE(env, nullptr);
      EXPECT_FALSE(env->_obstacles.empty());
      for (auto* o : env->_obstacles) EXPECT_FALSE(o->gameObject()->activeSelf()) << "shown only once allowed";
      zk::Transform* floor = go->transform().find("Floor");
      ASSERT_NE(floor, nullptr);
      auto* box = floor->gameObject()->getComponent<zk::BoxCollider>();
      // Height of the box's top face: object height plus box centre plus half the box size. With
      // the object at 0, a centre of -0.5 and a size of 1 this gives 0.
      EXPECT_NEAR(floor->position().y + box->center.y + box->size.y / 2, 0, 1e-4);  // carries the tube at y 0
      EXPECT_GE(box->size.x, 20);
      EXPECT_FLOAT_EQ(box->size.z, length);
      EXPECT_NE(go->transform().find("WaterLandingTrigger"), nullptr);
    } else if (kind == "clouds" && go->transform().find("Clouds")) {
      // Each cloud comes full and plain, for ranges that meet: at any distance exactly one of them is drawn,
      // and the plain one costs a quarter of the triangles.
      const zk::Mesh& mesh = *go->transform().find("Clouds")->gameObject()->getComponent<zk::MeshRenderer>()->mesh();
      // The first half of the pieces holds the full clouds and the second half their plain forms
      // in the same order. With 6 pieces n is 3, and piece 1 pairs with piece 4.
      const size_t n = mesh.subMeshCount() / 2;
      ASSERT_GT(n, 0u);
      // Catches an odd count, which the halving above would round away: 7 pieces give n 3, and 6
      // is not 7.
      ASSERT_EQ(mesh.subMeshCount(), 2 * n);
      for (size_t i = 0; i < n; i++) {
        zk::SubMesh full = mesh.subMesh(i), plain = mesh.subMesh(n + i);
        EXPECT_EQ(full.minDistance, 0);
        // The two ranges must share this limit exactly, or the cloud would vanish or be drawn
        // twice at some distance.
        EXPECT_EQ(full.maxDistance, plain.minDistance);
        EXPECT_TRUE(std::isinf(plain.maxDistance));
        // Written as a multiplication so that integer division cannot hide a remainder: 1200 full
        // indices need exactly 300 plain ones.
        EXPECT_EQ(plain.indexCount * 4, full.indexCount);
        EXPECT_LT(zk::Vector3::distance(full.bounds.center, plain.bounds.center), 1.0f);
      }
    }
    // Removed at once, so that the next tile is not placed on top of this one.
    world().destroyImmediate(go);
  }
  // Walks the zones rather than the set of templates, so repeats count. A 10 m tile named twice
  // and a 30 m tile named once average 50 / 3, about 16.7, not 20.
  for (auto& w : set.config->Worlds)
    for (auto& z : w.Zones)
      for (auto& t : z.Tiles) {
        placedLength += lengths[t.get()];
        placed++;
      }
  EXPECT_GE(placedLength / float(placed), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Assets, BlockSetAssets,
                         ::testing::Values(SetCase{"world/slide.json", "slide", 3},
                                           SetCase{"world/scenery.json", "lake", 3},
                                           SetCase{"world/clouds.json", "clouds", 2}),
                         [](const auto& p) { return std::string(p.param.kind); });

// `name` becomes the test's suffix, and `message` is the text expected right after the asset name
// and a colon.
struct BadSet {
  const char* name;
  const char* json;
  const char* message;
};

class BlockSetErrors : public ::testing::TestWithParam<BadSet> {};

TEST_P(BlockSetErrors, RefusedWithTheAssetNamed) {
  // Created before the load so that the messages logged during it are captured.
  zk::log::LogCapture logs;
  // The texts parse as valid JSON; what is wrong is their content, so the refusal has to come from
  // the block set loader.
  zarnok::BlockSet set = zarnok::loadBlockSetFromJson("bad-set.json", nlohmann::json::parse(GetParam().json), 0);
  EXPECT_EQ(set.config, nullptr);
  EXPECT_TRUE(logs.contains(std::string("bad-set.json: ") + GetParam().message));
}

// The last three cases share one message: an empty list, a list of unknown names, and a tile of an
// unusable kind beside an unknown name all leave the zone without tiles.
INSTANTIATE_TEST_SUITE_P(
    Errors, BlockSetErrors,
    ::testing::Values(
        BadSet{"NoTiles", R"({"worlds": [{"name": "W", "zones": [{"name": "Z", "tiles": ["a"]}]}]})",
               "the block set has no tiles"},
        BadSet{"NoWorlds", R"({"tiles": {"a": {"kind": "clouds", "length": 10}}, "worlds": []})",
               "the block set has no worlds"},
        BadSet{"WorldWithoutZones",
               R"({"tiles": {"a": {"kind": "clouds", "length": 10}}, "worlds": [{"name": "Empty", "zones": []}]})",
               "world 'Empty' has no zones"},
        BadSet{"ZoneWithoutTiles",
               R"({"tiles": {"a": {"kind": "clouds", "length": 10}},
                   "worlds": [{"name": "W", "zones": [{"name": "Z", "tiles": []}]}]})",
               "zone 'Z' of world 'W' has no tiles"},
        BadSet{"ZoneOfMissingTiles",
               R"({"tiles": {"a": {"kind": "clouds", "length": 10}},
                   "worlds": [{"name": "W", "zones": [{"name": "Z", "tiles": ["missing"]}]}]})",
               "zone 'Z' of world 'W' has no tiles"},
        BadSet{"ZoneOfUnusableTiles",
               R"({"tiles": {"a": {"kind": "volcano"}},
                   "worlds": [{"name": "W", "zones": [{"name": "Z", "tiles": ["a", "missing"]}]}]})",
               "zone 'Z' of world 'W' has no tiles"}),
    [](const auto& p) { return std::string(p.param.name); });

class AllUniqueWorlds : public zk::testing::WorldFixture {};

// With both worlds unique there is no world left for a later random choice, so the generator has
// to start again at the first one.
TEST_F(AllUniqueWorlds, CycleInOrderWithOneMessagePerLoad) {
  auto set = zarnok::loadBlockSetFromJson("unique-set.json", nlohmann::json::parse(R"({
      "tiles": {"a": {"kind": "clouds", "length": 20, "count": 0}, "b": {"kind": "clouds", "length": 20, "count": 0}},
      "worlds": [{"name": "A", "unique": true, "zones": [{"name": "Z", "tiles": ["a"]}]},
                 {"name": "B", "unique": true, "zones": [{"name": "Z", "tiles": ["b"]}]}]})"),
                                          0);
  ASSERT_NE(set.config, nullptr);
  zk::GameObject* player = make("player");
  auto* gen = make("gen")->addComponent<EnvironmentGenerator>();
  set.applyTo(*gen);
  // Places its blocks during the call: the names are read straight afterwards with no frame run in
  // between.
  gen->LoadWorld(set.config, &player->transform());
  std::vector<std::string> names;
  for (auto* b : gen->generatedBlocks()) names.push_back(b->gameObject()->name());
  // Six blocks of one-tile worlds are three rounds of a and b, so the list has wrapped round at
  // least twice.
  ASSERT_GE(names.size(), 6u);
  for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(names[i], i % 2 ? "b" : "a") << i;
  // The message must appear once even though the wrap happened several times in this one load.
  EXPECT_EQ(logs_.count("cycling the configured worlds again"), 1u);
}

// Plays autoplayed runs in one world with the score markers added, checking the world every frame.
class AutoplayedWorld : public ::testing::Test {
 protected:
  // Holds what one run produced. The score stays -1 until it is reported, which tells an open
  // record from a finished one.
  struct RunRecord {
    std::set<std::string> slideWorlds;
    int64_t score = -1;
  };

  // Runs until the scene asks to quit or the frame budget is spent. The budget is 90 seconds of
  // game time per run at 60 frames a second, so 10 runs get at most 54000 frames. Running out is
  // not reported here; the caller sees it in `finished`.
  void play(int runs) {
    zk::World world(zk::WorldOptions{{}, 11});
    TimeManagement::CustomTime::Init();
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = 11;
    o.runs = runs;
    o.printRunLine = [this](const std::string&) { finished++; };
    world.loadSceneAsync(world.addScene({"Game", [this, o](zk::World& w) {
                                           zarnok::buildGameScene(w, o);
                                           controller = zarnok::addWorldContent(w);
                                           // Comes last because it looks up generators by name in
                                           // the built scene, and the markers checked at a reset
                                           // belong to the controller assigned just above.
                                           hook(w);
                                         }}));
    for (int frame = 0; frame < 60 * 90 * runs && !world.quitRequested(); frame++) {
      world.runFrame(1.0f / 60.0f);
      checkPools();
    }
  }

  void hook(zk::World& w) {
    slide = w.find("WaterTubeGenerator")->getComponent<EnvironmentGenerator>();
    generators = {slide, w.find("EnvironmentGenerator")->getComponent<EnvironmentGenerator>(),
                  w.find("CloudsGenerator")->getComponent<EnvironmentGenerator>()};
    auto& links = PlayerControl::RunLinks::get();
    // The callback already installed is copied before being replaced, and the wrapper calls it
    // first, so the game behaves as it would without the test.
    auto report = links.reportNewScore;
    // A run's record ends with its score: the reset after it loads the next run's first blocks, and that reset
    // may come frames later (after the reward popup and the rate-us prompt) or not at all after the last run.
    records.emplace_back();
    links.reportNewScore = [this, report](int64_t score) {
      report(score);
      records.back().score = score;
      // Opens the next run's record at once, so after ten scores there are eleven records, the
      // last still at -1.
      records.emplace_back();
    };
    auto reset = links.resetDistanceMarkers;
    links.resetDistanceMarkers = [this, reset] {
      // The original runs first, since the check that follows looks at the markers it leaves
      // behind.
      reset();
      markersAtReset();
    };
    slide->BlockGenerated.add([this](WorldTileBlock* b) {
      if (!records.empty()) records.back().slideWorlds.insert(b->gameObject()->name());
    });
  }

  // Compares the standing marker with the best score recorded so far. After runs of 120 and 80 it
  // must read 120 and stand at z 123. The open record's -1 cannot win, because `best` starts at 0.
  void markersAtReset() {
    EXPECT_EQ(controller->SpawnedScoreTile.get(), nullptr);
    int64_t best = 0;
    for (auto& r : records) best = std::max(best, r.score);
    WorldGeneration::ScoreTile* standing = controller->HighScoreTile.get();
    if (best <= 0) {
      EXPECT_EQ(standing, nullptr);
      return;
    }
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->_text->text(), std::to_string(best));
    EXPECT_NEAR(standing->transform().position().z, float(best) + 3, 1e-3);  // the vehicle starts at z 0
  }

  // Every block a generator placed is listed and active; every other instance is back in its pool, inactive.
  void checkPools() {
    for (EnvironmentGenerator* g : generators) {
      WorldGeneration::SpawnPool* pool = g ? g->spawnPool() : nullptr;
      // A generator that has no pool yet has nothing to compare.
      if (!pool) continue;
      maxInstances = std::max(maxInstances, pool->Count());
      size_t active = 0;
      for (zk::Transform* c : pool->transform().children()) active += c->gameObject()->activeSelf();
      // Three numbers must agree: instances the pool counts as spawned, blocks the generator
      // lists, and active children of the pool. Eight spawned, eight listed and nine active would
      // mean that a returned block was left switched on.
      if (pool->Count() != g->generatedBlocks().size() || active != pool->Count()) {
        ADD_FAILURE() << g->gameObject()->name() << ": " << pool->Count() << " spawned, " << g->generatedBlocks().size()
                      << " listed, " << active << " active";
        // Emptying the list ends the checks for the rest of the play, so one fault is not reported
        // again on thousands of frames. The return has to follow directly, because the loop is
        // iterating over this very vector.
        generators.clear();
        return;
      }
    }
  }

  // Returns names, not templates, because the set loaded here is dropped on return and placed
  // blocks are recorded by name. An unknown world gives an empty set, which the final test counts
  // as not seen.
  std::set<std::string> worldTiles(const std::string& worldName) {
    std::set<std::string> out;
    zarnok::BlockSet set = zarnok::loadBlockSet("world/slide.json", 0.35f);
    for (auto& w : set.config->Worlds)
      if (w.WorldName == worldName)
        for (auto& z : w.Zones)
          for (auto& t : z.Tiles) out.insert(t->name());
    return out;
  }

  zk::log::LogCapture logs;
  WorldGeneration::WorldScoreController* controller = nullptr;
  EnvironmentGenerator* slide = nullptr;
  std::vector<EnvironmentGenerator*> generators;
  std::vector<RunRecord> records;
  // Highest pool count met in a frame, taken over all the generators.
  size_t maxInstances = 0;
  int finished = 0;
};

TEST_F(AutoplayedWorld, TenRunsStayInsideTheLimitsReturnEveryBlockAndMarkTheBest) {
  play(10);
  // An assertion rather than an expectation: if the play stopped early, the per-run checks below
  // would judge unfinished records.
  ASSERT_EQ(finished, 10);

  EXPECT_FALSE(logs.contains("Max instances amount reached."));
  EXPECT_LE(maxInstances, 100u);
  ASSERT_GE(records.size(), 10u);
  // These names must match the world names in the slide asset exactly.
  std::vector<std::set<std::string>> worlds{worldTiles("Sunny Channel"), worldTiles("Glow Tunnel"),
                                            worldTiles("Splash Rapids")};
  for (size_t run = 0; run < 10; run++) {
    SCOPED_TRACE(run);
    EXPECT_GT(records[run].score, 0);
    for (const auto& tiles : worlds) {
      // One placed tile of a world is enough to show that the run reached it.
      bool seen = std::any_of(tiles.begin(), tiles.end(),
                              [&](const std::string& t) { return records[run].slideWorlds.count(t) > 0; });
      EXPECT_TRUE(seen) << "each run's slide runs through all three slide worlds";
    }
  }
}

}  // namespace
