/*
 * Grows a chain of random blocks from _spawnPoint, which holds the open end of the chain.
 * InitWorld sets that point, and each successful Generate moves it to the new block's end, until
 * it is far enough ahead of the player or outside the z limits. PrepareWorld replaces the pool and
 * has to run before InitWorld, whose first update already spawns blocks. The player should be set
 * before loading, since without one nothing is updated and an unlimited chain keeps its old
 * starting point.
 */
#include "game/world/world_generator_sequential.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/spawn_pool_object.h"

namespace WorldGeneration {
namespace {
auto worldGeneratorSequentialLog() { return zk::log::get("world"); }
// A chain must move forward along z, or the placement loop would never reach the distance ahead.
constexpr float kMinAdvanceZ = 1e-3f;
}  // namespace

void WorldGeneratorSequential::InitPlayer(zk::Transform* tr) { playerTr = tr ? tr->gameObject() : nullptr; }

void WorldGeneratorSequential::SetRoot(zk::Transform* root) { worldRoot = root ? root->gameObject() : nullptr; }

// Blocks hang under the root that was set, or under the pool object when that reference gives
// nothing.
zk::Transform* WorldGeneratorSequential::root() const {
  if (zk::GameObject* r = worldRoot.get()) return &r->transform();
  if (zk::GameObject* p = ObjectsPool.get()) return &p->transform();
  return nullptr;
}

void WorldGeneratorSequential::LoadWorld(WorldDefDataPtr data) {
  worldDef = std::move(data);
  PrepareWorld();
  InitWorld();
}

void WorldGeneratorSequential::LoadWorld(WorldDefDataPtr data, float startGenerationZ, float worldLength,
                                         float positionY) {
  // The limits are stored before the load because InitWorld takes the first spawn point from them.
  // A start of 100 and a length of 400 give an end of 500.
  _useGenerationLimits = true;
  _startGenerationZ = startGenerationZ;
  _worldLength = worldLength;
  _endGenerationZ = startGenerationZ + worldLength;
  _startPositionY = positionY;
  LoadWorld(std::move(data));
}

void WorldGeneratorSequential::SetMinGenerationZ(float z) {
  _useGenerationLimits = true;
  _startGenerationZ = z;
  // Moves the open end at once, so the next block starts at this z whatever the chain had reached;
  // blocks already placed stay.
  _spawnPoint = {0, _startPositionY, z};
}

void WorldGeneratorSequential::SetMaxGenerationZ(float z) {
  _useGenerationLimits = true;
  // The open end is left alone, so raising the limit lets a stopped chain go on from where it
  // ended.
  _endGenerationZ = z;
}

// Rebuilds from the starting point with the same pool, so the despawned instances are reused;
// PrepareWorld would replace the pool as well.
void WorldGeneratorSequential::ClearAndBuild() {
  if (SpawnPool* pool = worldBlocksPool.get())
    for (WorldTileBlock* b : _generatedBlocks) pool->Despawn(&b->transform());
  _generatedBlocks.clear();
  InitWorld();
}

void WorldGeneratorSequential::OnWorldDefChanged() {
  PrepareWorld();
  InitWorld();
}

void WorldGeneratorSequential::PrepareWorld() {
  if (SpawnPool* pool = worldBlocksPool.get()) pool->DespawnAll();
  // The despawned blocks go with their pool, so the list must not keep them.
  _generatedBlocks.clear();
  if (zk::GameObject* old = ObjectsPool.get()) world().destroy(old);
  ObjectsPool.reset();
  worldBlocksPool.reset();
  if (!worldDef) return;
  SpawnPoolObject p = instantiateSpawnPool(world(), worldDef->SpawningPool);
  if (!p.pool) {
    worldGeneratorSequentialLog()->error("the world definition has no spawning pool; nothing is generated");
    return;
  }
  ObjectsPool = p.object;
  worldBlocksPool = p.pool;
}

void WorldGeneratorSequential::InitWorld() {
  if (_useGenerationLimits) {
    // Limited generation begins at the lower limit itself (a first point before it would be refused).
    _spawnPoint = {0, _startPositionY, _startGenerationZ};
  } else if (zk::GameObject* p = playerTr.get()) {
    // The chain starts behind the player, so there is ground under and behind it: a player at z 0
    // with 200 past gives a first point at -200. Height comes from _startPositionY, not from the
    // player.
    zk::Vector3 back = p->transform().position() - zk::Vector3(0, 0, distancePast);
    _spawnPoint = {back.x, _startPositionY, back.z};
  }
  WorldGenerator::InitWorld();
}

bool WorldGeneratorSequential::GenerationRequired() {
  zk::GameObject* p = playerTr.get();
  if (!p) return false;
  // Only the point where a block would start is checked, so the last block may reach past the
  // limit. With an end of 500, a block 100 long starting at 490 is placed and ends at 590, and the
  // chain stops there.
  if (_useGenerationLimits && (_spawnPoint.z > _endGenerationZ || _spawnPoint.z < _startGenerationZ)) return false;
  return _spawnPoint.z - p->transform().position().z < distanceAhead;
}

WorldTileBlock* WorldGeneratorSequential::Generate() {
  WorldTileBlock* block = SpawnRandomBlock(_spawnPoint);
  if (!block) return nullptr;
  zk::Vector3 end = block->EndPoint->position();
  // Measured after placement, when the block's start lies on _spawnPoint, so the difference is the
  // block's length along z.
  if (end.z - _spawnPoint.z < kMinAdvanceZ) {
    worldGeneratorSequentialLog()->error("block '{}' does not lead forward along z; it is not placed",
                                         block->gameObject()->name());
    worldBlocksPool->Despawn(&block->transform());
    // _spawnPoint is unchanged here. Returning null ends this frame's loop, and the next update
    // draws another element for the same place.
    return nullptr;
  }
  _spawnPoint = end;
  return block;
}

const WorldElement* WorldGeneratorSequential::GetRandomElement() {
  if (!worldDef || worldDef->Elements.empty()) return nullptr;
  // The index relies on range leaving out its upper bound: three elements give 0 to 2.
  int i = world().random().range(0, int(worldDef->Elements.size()));
  return &worldDef->Elements[size_t(i)];
}

WorldTileBlock* WorldGeneratorSequential::SpawnRandomBlock(zk::Vector3 startPoint) {
  SpawnPool* pool = worldBlocksPool.get();
  const WorldElement* element = GetRandomElement();
  if (!pool || !element) return nullptr;
  zk::Transform* t = pool->Spawn(element->tileBlock);
  if (!t) return nullptr;
  t->setParent(root(), true);
  auto* block = t->gameObject()->getComponent<WorldTileBlock>();
  if (!block || !block->StartPoint || !block->EndPoint) {
    worldGeneratorSequentialLog()->error("block template '{}' has no tile block with start and end points",
                                         element->tileBlock->name());
    pool->Despawn(t);
    return nullptr;
  }
  // The bracket is the offset from the origin to the start point. If the start lies 20 behind the
  // origin and startPoint.z is 300, the origin goes to 320 and the block starts at 300.
  t->setPosition(startPoint - (block->StartPoint->position() - t->position()));
  return block;
}

bool WorldGeneratorSequential::RemovalRequired(WorldTileBlock* block) {
  zk::GameObject* p = playerTr.get();
  // With 200 past, a block ending at z 1000 is kept until the player is beyond 1200.
  return p && block->EndPoint->position().z + distancePast < p->transform().position().z;
}

void WorldGeneratorSequential::Remove(WorldTileBlock* block) {
  if (SpawnPool* pool = worldBlocksPool.get()) pool->Despawn(&block->transform());
}

}  // namespace WorldGeneration
