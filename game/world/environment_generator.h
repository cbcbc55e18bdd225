#pragma once
// Streams blocks of a configured world sequence ahead of the player along +z and removes them behind it.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/event.h"
#include "game/world/conditional_generator.h"
#include "game/world/spawn_pool.h"
#include "game/world/world_generation_set_config.h"
#include "game/world/world_tile_block.h"

namespace WorldGeneration {

class EnvironmentGenerator : public ConditionalGenerator<WorldTileBlock> {
 public:
  // Designer values.
  float _distanceAhead = 1300;
  float _distancePast = 200;
  float _spawnPosX = 0, _spawnPosY = 0;
  int _maxInstancesAmount = 100;
  float _maxSpawnZ = std::numeric_limits<float>::max();
  float _startSpawnOffsetZ = 0;

  // Raised after a block is placed / before it is removed, to every listener in the order they were added.
  PlayerControl::Event<WorldTileBlock*> BlockGenerated;
  PlayerControl::Event<WorldTileBlock*> BlockRemoved;

  virtual void LoadWorld(WorldGenerationSetConfigPtr config, zk::Transform* playerTr);
  void SetMaxSpawnZ(float maxSpawnZ) { _maxSpawnZ = maxSpawnZ; }
  void SetMaxSpawnZ(float maxSpawnZ, float& maxSpawnObjEndPointZ) {
    _maxSpawnZ = maxSpawnZ;
    UpdateWorld();
    maxSpawnObjEndPointZ = GetMaxZSpawnObjectEndPoint();
  }
  // The farthest end point of the placed blocks (-infinity when none is placed).
  float GetMaxZSpawnObjectEndPoint() const;
  virtual void SetRoot(zk::Transform* root) { _worldRoot = root; }
  SpawnPool* spawnPool() const { return worldBlocksPool.get(); }
  float spawnEndZ() const { return _spawnEndZ; }
  int currentWorldIndex() const { return _currentWorldIdx; }
  int currentWorldNumber() const { return _currentWorldNumber; }

 protected:
  virtual void CalcNextTile();
  virtual void CalcNextZone();
  virtual void CalcNextWorld();
  virtual void PrepareWorld();
  virtual void OnWorldDefChanged();
  virtual void Reset();

  void CheckRemoval() override;
  bool UpdateWorldRequired() override { return _playerTr.get() != nullptr && _config != nullptr; }
  bool RemovalRequired(WorldTileBlock* block) override;
  bool GenerationAllowed() override;
  void Remove(WorldTileBlock* block) override;
  BlockTemplate GetNextGeneratedBlock() override { return _currentTile; }
  void CalcNextBlockGenerationParameters() override { CalcNextTile(); }
  WorldTileBlock* GenerateNextBlock() override;

  WorldGenerationSetConfigPtr _config;
  std::vector<const WorldPars*> _randomWorlds;
  bool _uniqueWorldsReady = false;
  int _currentWorldNumber = -1;
  int _currentWorldIdx = 0;
  const WorldPars* _currentWorld = nullptr;
  const ZonePars* _currentZone = nullptr;
  BlockTemplate _currentTile;
  int _currentZoneIdx = -1, _currentTileIdx = -1;
  zk::Vector3 _currentSpawnPos;
  float _spawnEndZ = 0;
  zk::Ref<SpawnPool> worldBlocksPool;
  zk::Ref<zk::GameObject> _objectsPool;
  zk::Transform* _worldRoot = nullptr;
  zk::Ref<zk::GameObject> _playerTr;  // the player, whose z drives generation
  zk::Transform* playerTransform() const { return _playerTr ? &_playerTr->transform() : nullptr; }

 private:
  // Bounds of the placed blocks (they do not move once placed), so a frame that removes nothing costs O(1).
  void refreshBounds();
  float firstEndZ_ = 0, lastStartZ_ = 0;
  size_t boundsCount_ = SIZE_MAX;
};

}  // namespace WorldGeneration
