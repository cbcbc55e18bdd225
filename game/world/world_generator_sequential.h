#pragma once
// Chains randomly chosen blocks end to end in three dimensions: each block's start point is put on the
// previous block's end point, so a chain of rising blocks climbs. Optionally limited to a z range.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/world/spawn_pool.h"
#include "game/world/world_def_data.h"
#include "game/world/world_generator.h"
#include "game/world/world_tile_block.h"

namespace WorldGeneration {

class WorldGeneratorSequential : public WorldGenerator<WorldTileBlock> {
 public:
  // Designer values.
  float distanceAhead = 1300;
  float distancePast = 200;
  float _startPositionY = -1;
  bool _useGenerationLimits = false;
  float _startGenerationZ = 0;
  float _endGenerationZ = 500;

  void InitWorld() override;

  virtual void InitPlayer(zk::Transform* playerTr);
  virtual void SetRoot(zk::Transform* root);
  virtual void LoadWorld(WorldDefDataPtr data);
  virtual void LoadWorld(WorldDefDataPtr data, float startGenerationZ, float worldLength, float positionY);
  virtual void SetMinGenerationZ(float z);
  virtual void SetMaxGenerationZ(float z);
  virtual void ClearAndBuild();

  zk::Vector3 spawnPoint() const { return _spawnPoint; }
  SpawnPool* spawnPool() const { return worldBlocksPool.get(); }

 protected:
  virtual WorldTileBlock* SpawnRandomBlock(zk::Vector3 startPoint);
  virtual const WorldElement* GetRandomElement();
  virtual void OnWorldDefChanged();
  virtual void PrepareWorld();

  bool UpdateWorldRequired() override { return playerTr.get() != nullptr && worldDef != nullptr; }
  bool RemovalRequired(WorldTileBlock* block) override;
  bool GenerationRequired() override;
  void Remove(WorldTileBlock* block) override;
  WorldTileBlock* Generate() override;

  zk::Transform* root() const;

  zk::Vector3 _spawnPoint;
  WorldDefDataPtr worldDef;
  zk::Ref<SpawnPool> worldBlocksPool;
  zk::Ref<zk::GameObject> playerTr;
  zk::Ref<zk::GameObject> ObjectsPool;
  zk::Ref<zk::GameObject> worldRoot;  // the parent set by SetRoot; the spawn-pool object when none is set
  float _worldLength = 0;
};

}  // namespace WorldGeneration
