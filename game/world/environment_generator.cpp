/*
 * Supplies the steps that ConditionalGenerator's update cycle calls. LoadWorld resets the
 * counters, rebuilds the pool, chooses the first tile and runs a first update; later updates
 * remove blocks before they place new ones. The choice cascades: CalcNextTile moves to another
 * zone when its tiles run out, and CalcNextZone moves to another world in the same way. _spawnEndZ
 * is the cursor of the row: a placed block pushes it to its own far end, and GenerationAllowed
 * compares it with the player's z.
 */
#include "game/world/environment_generator.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace WorldGeneration {
namespace {
auto environmentGeneratorLog() { return zk::log::get("world"); }
}  // namespace

void EnvironmentGenerator::LoadWorld(WorldGenerationSetConfigPtr config, zk::Transform* playerTr) {
  // _randomWorlds points into the config's Worlds, so another config needs a new list. The
  // comparison must come before _config is overwritten below.
  if (!_uniqueWorldsReady || config != _config) {
    _randomWorlds.clear();
    if (config)
      for (const WorldPars& w : config->Worlds)
        if (!w.IsUnique) _randomWorlds.push_back(&w);
    _uniqueWorldsReady = true;
  }
  _config = std::move(config);
  if (_randomWorlds.empty())
    environmentGeneratorLog()->error(
        "World generation config has not the worlds for the random choice. All worlds was checked as unique.");
  _playerTr = playerTr ? playerTr->gameObject() : nullptr;
  Reset();
  OnWorldDefChanged();
}

void EnvironmentGenerator::Reset() {
  // The counters start at -1 because the CalcNext steps increment before they read, which makes
  // the first entry 0.
  _currentWorldNumber = -1;
  _currentWorldIdx = 0;
  _currentZoneIdx = -1;
  _currentTileIdx = -1;
  _currentWorld = nullptr;
  _currentZone = nullptr;
  _currentTile.reset();
  _currentSpawnPos = {};
}

void EnvironmentGenerator::OnWorldDefChanged() {
  PrepareWorld();
  InitWorld();
}

void EnvironmentGenerator::PrepareWorld() {
  // The blocks go back while the pool still exists; its object is destroyed just below.
  if (SpawnPool* pool = worldBlocksPool.get()) pool->DespawnAll();
  _generatedBlocks.clear();
  // No list reaches this size, so the next bounds check measures the new blocks even if there are
  // as many as before.
  boundsCount_ = SIZE_MAX;
  if (zk::GameObject* old = _objectsPool.get()) world().destroyImmediate(old);
  _objectsPool.reset();
  worldBlocksPool.reset();
  _worldRoot = nullptr;
  if (_config && _config->SpawningPoolTemplate) {
    zk::GameObject* go = _config->SpawningPoolTemplate->instantiate(world());
    if (go) {
      _objectsPool = go;
      SpawnPool* pool = go->getComponent<SpawnPool>();
      if (!pool) pool = go->addComponent<SpawnPool>();
      worldBlocksPool = pool;
      _worldRoot = &go->transform();
    }
  }
  // With the default values the row starts at z -200, wherever the player stands.
  _spawnEndZ = 0 - _distancePast + _startSpawnOffsetZ;
}

void EnvironmentGenerator::CalcNextTile() {
  if (!_currentZone) CalcNextZone();
  if (!_currentZone) return;
  _currentTileIdx++;
  // In a zone of 3 tiles the index runs 0, 1, 2; at 3 the next zone takes over from its tile 0.
  if (_currentTileIdx >= int(_currentZone->Tiles.size())) {
    CalcNextZone();
    _currentTileIdx = 0;
  }
  // Without a tile GenerationAllowed returns false, so placement stops.
  if (!_currentZone || _currentZone->Tiles.empty()) {
    _currentTile.reset();
    return;
  }
  _currentTile = _currentZone->Tiles[size_t(_currentTileIdx)];
}

void EnvironmentGenerator::CalcNextZone() {
  if (!_currentWorld) CalcNextWorld();
  if (!_currentWorld) return;
  _currentZoneIdx++;
  if (_currentZoneIdx >= int(_currentWorld->Zones.size())) {
    CalcNextWorld();
    _currentZoneIdx = 0;
  }
  if (!_currentWorld || _currentWorld->Zones.empty()) {
    _currentZone = nullptr;
    return;
  }
  _currentZone = &_currentWorld->Zones[size_t(_currentZoneIdx)];
}

// The configured worlds run once in order, unique ones included; after that the choice is random
// among those not unique. With 3 worlds, all unique, number 3 logs the warning and gives index 0,
// number 4 gives index 1.
void EnvironmentGenerator::CalcNextWorld() {
  if (!_config) {
    environmentGeneratorLog()->error("Config was not assigned.");
    _currentWorld = nullptr;
    return;
  }
  _currentWorldNumber++;
  const int configured = int(_config->Worlds.size());
  if (_currentWorldNumber < configured) {
    _currentWorldIdx = _currentWorldNumber;
    _currentWorld = &_config->Worlds[size_t(_currentWorldIdx)];
  } else if (!_randomWorlds.empty()) {
    // From here the index counts in _randomWorlds, not in the config's Worlds.
    _currentWorldIdx = world().random().range(0, int(_randomWorlds.size()));
    _currentWorld = _randomWorlds[size_t(_currentWorldIdx)];
  } else if (configured > 0) {
    // Every world is unique: cycle the configured worlds in order again.
    if (_currentWorldNumber == configured)
      environmentGeneratorLog()->warn("all worlds are unique; cycling the configured worlds again");
    _currentWorldIdx = _currentWorldNumber % configured;
    _currentWorld = &_config->Worlds[size_t(_currentWorldIdx)];
  } else {
    _currentWorld = nullptr;
  }
}

bool EnvironmentGenerator::GenerationAllowed() {
  SpawnPool* pool = worldBlocksPool.get();
  zk::Transform* player = playerTransform();
  if (!pool || !player || !_currentTile) return false;
  if (int(pool->Count()) > _maxInstancesAmount) {
    environmentGeneratorLog()->error("Max instances amount reached.");
    return false;
  }
  // With the player at z 0 and 1300 ahead, blocks are added until the cursor reaches 1300, so the
  // last one may stick out past it.
  return _spawnEndZ < player->position().z + _distanceAhead && _spawnEndZ < _maxSpawnZ;
}

WorldTileBlock* EnvironmentGenerator::GenerateNextBlock() {
  SpawnPool* pool = worldBlocksPool.get();
  zk::Transform* t = pool ? pool->Spawn(_nextGeneratedBlock) : nullptr;
  if (!t) return nullptr;
  t->setParent(_worldRoot, true);
  auto* block = t->gameObject()->getComponent<WorldTileBlock>();
  if (!block) {
    environmentGeneratorLog()->error("block template '{}' has no tile block component", _nextGeneratedBlock->name());
    pool->Despawn(t);
    return nullptr;
  }
  // Place at the origin first so the marker distances are measured on the block itself.
  t->setPosition({_spawnPosX, _spawnPosY, 0});
  float toStart = block->GetDistanceFromPivotToStart();
  float toEnd = block->GetDistanceFromPivotToEnd();
  // A block without length would leave _spawnEndZ where it is, and the placing loop would never
  // end.
  if (toStart + toEnd <= 0) {
    environmentGeneratorLog()->error("block template '{}' has no length", _nextGeneratedBlock->name());
    pool->Despawn(t);
    return nullptr;
  }
  // The pivot is shifted so that the block's start meets the cursor. With the cursor at -200,
  // toStart 10 and toEnd 40, the pivot lands at -190 and the cursor moves to -150.
  _currentSpawnPos = {_spawnPosX, _spawnPosY, _spawnEndZ + toStart};
  t->setPosition(_currentSpawnPos);
  _spawnEndZ += toStart + toEnd;
  block->Init();
  // Listeners get an initialised block in its final place, but it joins _generatedBlocks only
  // after this method returns.
  BlockGenerated(block);
  return block;
}

void EnvironmentGenerator::refreshBounds() {
  firstEndZ_ = std::numeric_limits<float>::infinity();
  lastStartZ_ = -std::numeric_limits<float>::infinity();
  for (WorldTileBlock* b : _generatedBlocks) {
    float z = b->transform().position().z;
    firstEndZ_ = std::min(firstEndZ_, z + b->GetDistanceFromPivotToEnd());
    lastStartZ_ = std::max(lastStartZ_, z - b->GetDistanceFromPivotToStart());
  }
  boundsCount_ = _generatedBlocks.size();
}

void EnvironmentGenerator::CheckRemoval() {
  zk::Transform* player = playerTransform();
  if (_generatedBlocks.empty() || !player) return ConditionalGenerator::CheckRemoval();
  // Placed blocks stay where they were placed, so the bounds change only with the list.
  if (boundsCount_ != _generatedBlocks.size()) refreshBounds();
  // These are RemovalRequired's two tests, applied to the nearest end and the farthest start: if
  // neither calls for removal, no block does.
  if (firstEndZ_ >= player->position().z - _distancePast && lastStartZ_ <= _maxSpawnZ) return;
  ConditionalGenerator::CheckRemoval();
  // Refreshed at once, because one removal followed by one placement in the same update would
  // restore the old count and hide the change.
  refreshBounds();
}

bool EnvironmentGenerator::RemovalRequired(WorldTileBlock* block) {
  zk::Transform* player = playerTransform();
  float z = block->transform().position().z;
  // With the player at z 1000 and 200 kept behind, a block goes once its end is below 800.
  if (player && z + block->GetDistanceFromPivotToEnd() < player->position().z - _distancePast) return true;
  // This also drops blocks ahead of the player when the limit has been lowered below their start.
  return z - block->GetDistanceFromPivotToStart() > _maxSpawnZ;
}

void EnvironmentGenerator::Remove(WorldTileBlock* block) {
  // Listeners are told first, while the block is not yet reset or despawned.
  BlockRemoved(block);
  block->ResetBlock();
  if (SpawnPool* pool = worldBlocksPool.get()) pool->Despawn(&block->transform());
}

float EnvironmentGenerator::GetMaxZSpawnObjectEndPoint() const {
  float best = -std::numeric_limits<float>::infinity();
  for (const WorldTileBlock* b : _generatedBlocks) {
    float z = b->EndPoint ? b->EndPoint->position().z : b->transform().position().z;
    if (z > best) best = z;
  }
  return best;
}

}  // namespace WorldGeneration
