/*
 * Lays random blocks in a row along z, with a gap before each one. _prevEndPointZ holds where the
 * last block ended; CalcNextBlockGenerationParameters adds the gap to get _nextStartZ,
 * GenerationAllowed checks that against the player, and GenerateNextBlock places the block and
 * moves _prevEndPointZ on. The template and the start z therefore have to be chosen before the
 * last two are called. PrepareWorld builds a new pool and sets the row back to its beginning.
 */
#include "game/world/world_tile_block_generator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/spawn_pool_object.h"

namespace WorldGeneration {
namespace {
auto worldTileBlockGeneratorLog() { return zk::log::get("world"); }
}  // namespace

void WorldTileBlockGenerator::SetRoot(zk::Transform* root) { worldRoot = root ? root->gameObject() : nullptr; }

void WorldTileBlockGenerator::LoadWorld(WorldDefDataPtr data, zk::Transform* player) {
  worldDef = std::move(data);
  // Set before PrepareWorld, which reads the player's position to find where the row begins.
  playerTr = player ? player->gameObject() : nullptr;
  PrepareWorld();
  InitWorld();
}

void WorldTileBlockGenerator::OnWorldDefChanged() {
  PrepareWorld();
  InitWorld();
}

void WorldTileBlockGenerator::PrepareWorld() {
  if (SpawnPool* pool = worldBlocksPool.get()) pool->DespawnAll();
  _generatedBlocks.clear();  // the despawned blocks go with their pool
  if (zk::GameObject* old = ObjectsPool.get()) world().destroy(old);
  ObjectsPool.reset();
  worldBlocksPool.reset();
  // Drops any root given through SetRoot; the new pool object becomes the parent when there is
  // one.
  worldRoot.reset();
  if (worldDef) {
    SpawnPoolObject p = instantiateSpawnPool(world(), worldDef->SpawningPool);
    if (p.pool) {
      ObjectsPool = p.object;
      worldBlocksPool = p.pool;
      worldRoot = p.object;
    } else {
      worldTileBlockGeneratorLog()->error("the world definition has no spawning pool; nothing is generated");
    }
  }
  zk::GameObject* p = playerTr.get();
  // The row begins distancePast behind the player, or behind z 0 when there is no player.
  _prevEndPointZ = (p ? p->transform().position().z : 0) - distancePast;
}

ConditionalGenerator<WorldTileBlock>::BlockTemplate WorldTileBlockGenerator::GetNextGeneratedBlock() {
  if (!worldDef || worldDef->Elements.empty()) return nullptr;
  int i = world().random().range(0, int(worldDef->Elements.size()));
  return worldDef->Elements[size_t(i)].tileBlock;
}

void WorldTileBlockGenerator::CalcNextBlockGenerationParameters() {
  _nextStartZ = _prevEndPointZ + GetDistanceToNextBlock();
}

bool WorldTileBlockGenerator::GenerationAllowed() {
  SpawnPool* pool = worldBlocksPool.get();
  zk::GameObject* p = playerTr.get();
  if (!pool || !p || !_nextGeneratedBlock) return false;
  // Count covers the blocks spawned now; idle instances waiting for reuse do not use up the limit.
  if (int(pool->Count()) > _maxInstancesAmount) {
    worldTileBlockGeneratorLog()->error("Max instances amount reached.");
    return false;
  }
  return _nextStartZ < p->transform().position().z + distanceAhead;
}

WorldTileBlock* WorldTileBlockGenerator::GenerateNextBlock() {
  SpawnPool* pool = worldBlocksPool.get();
  zk::Transform* t = pool ? pool->Spawn(_nextGeneratedBlock) : nullptr;
  if (!t) return nullptr;
  zk::GameObject* r = worldRoot.get();
  t->setParent(r ? &r->transform() : nullptr, true);
  auto* block = t->gameObject()->getComponent<WorldTileBlock>();
  if (!block || !block->StartPoint || !block->EndPoint) {
    worldTileBlockGeneratorLog()->error("block template '{}' has no tile block with start and end points",
                                        _nextGeneratedBlock->name());
    pool->Despawn(t);
    return nullptr;
  }
  // Measured on this block at the origin of the row, then moved so its start point lies on the next start z.
  t->setPosition({_spawnPosX, _spawnPosY, 0});
  // Both distances are signed, so their sum is the end's z minus the start's z, wherever the
  // origin lies between or outside them.
  float toStart = t->position().z - block->StartPoint->position().z;
  float toEnd = block->EndPoint->position().z - t->position().z;
  // A block without length would not carry _prevEndPointZ past its own start, so it goes back to
  // the pool and the row's end stays as it was.
  if (toStart + toEnd <= 0) {
    worldTileBlockGeneratorLog()->error("block template '{}' has no length along z", _nextGeneratedBlock->name());
    pool->Despawn(t);
    return nullptr;
  }
  // With a next start of 200, a start point 10 before the origin and an end point 30 after it, the
  // origin goes to 210 and the block ends at 240, where the next gap begins.
  _nextOriginZ = _nextStartZ + toStart;
  _nextEndZ = _nextOriginZ + toEnd;
  _nextPosition = {_spawnPosX, _spawnPosY, _nextOriginZ};
  t->setPosition(_nextPosition);
  _prevEndPointZ = _nextEndZ;
  return block;
}

bool WorldTileBlockGenerator::RemovalRequired(WorldTileBlock* block) {
  zk::GameObject* p = playerTr.get();
  // Judged by the block's end, so a long block stays until its whole length is more than
  // distancePast behind the player.
  return p && block->EndPoint->position().z < p->transform().position().z - distancePast;
}

void WorldTileBlockGenerator::Remove(WorldTileBlock* block) {
  if (SpawnPool* pool = worldBlocksPool.get()) pool->Despawn(&block->transform());
}

}  // namespace WorldGeneration
