#pragma once
// Lines up randomly chosen blocks along +z at a fixed x and y, each starting where the previous one ended
// plus GetDistanceToNextBlock() (no gap in this class). Placement is measured on the block being placed.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/world/conditional_generator.h"
#include "game/world/spawn_pool.h"
#include "game/world/world_def_data.h"
#include "game/world/world_tile_block.h"

namespace WorldGeneration {

class WorldTileBlockGenerator : public ConditionalGenerator<WorldTileBlock> {
 public:
  // Designer values.
  float distanceAhead = 1300;
  float distancePast = 200;
  int _maxInstancesAmount = 100;
  float _spawnPosX = 0, _spawnPosY = 0;

  virtual void SetRoot(zk::Transform* root);
  virtual void LoadWorld(WorldDefDataPtr data, zk::Transform* player);

  SpawnPool* spawnPool() const { return worldBlocksPool.get(); }
  float nextStartZ() const { return _nextStartZ; }

 protected:
  virtual float GetDistanceToNextBlock() { return 0; }
  virtual void PrepareWorld();
  virtual void OnWorldDefChanged();

  bool UpdateWorldRequired() override { return playerTr.get() != nullptr && worldDef != nullptr; }
  bool RemovalRequired(WorldTileBlock* block) override;
  bool GenerationAllowed() override;
  void Remove(WorldTileBlock* block) override;
  BlockTemplate GetNextGeneratedBlock() override;
  void CalcNextBlockGenerationParameters() override;
  WorldTileBlock* GenerateNextBlock() override;

  WorldDefDataPtr worldDef;
  zk::Ref<SpawnPool> worldBlocksPool;
  zk::Ref<zk::GameObject> ObjectsPool;
  zk::Ref<zk::GameObject> worldRoot;
  zk::Ref<zk::GameObject> playerTr;
  // The next block's placement: its start point's z comes from the previous end and the gap; its origin,
  // end point and position are measured on the block itself when it is placed.
  float _prevEndPointZ = 0;
  float _nextStartZ = 0;
  float _nextOriginZ = 0;
  float _nextEndZ = 0;
  zk::Vector3 _nextPosition;
};

}  // namespace WorldGeneration
