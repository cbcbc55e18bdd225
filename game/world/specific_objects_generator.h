#pragma once
// Places a fixed list of objects at fixed positions as the player comes near them; each is placed once and,
// once left behind, does not come back. Entries are taken out of the caller's list as they are placed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/world/conditional_generator.h"
#include "game/world/spawn_pool.h"
#include "game/world/world_tile_block.h"

namespace WorldGeneration {

struct SpecificObjectGenerationEntry {
  zk::TemplatePtr Object;  // its root carries a WorldTileBlock
  zk::Vector3 SpawnPosition;
};

using SpecificObjectList = std::vector<SpecificObjectGenerationEntry>;

class SpecificObjectsGenerator : public ConditionalGenerator<WorldTileBlock> {
 public:
  // Designer values.
  float _distanceAhead = 1300;
  float _distancePast = 200;
  zk::TemplatePtr _spawningPoolTemplate;

  virtual void SetRoot(zk::Transform* root);
  // The generator works on the caller's list itself: placed entries are removed from it.
  virtual void LoadWorld(std::shared_ptr<SpecificObjectList> config, zk::Transform* playerTr);
  virtual void Reset();
  void HideAll();

  SpawnPool* spawnPool() const { return worldBlocksPool.get(); }

 protected:
  virtual void OnWorldDefChanged();
  virtual void PrepareWorld();

  void CheckGeneration() override;
  bool UpdateWorldRequired() override;
  bool RemovalRequired(WorldTileBlock* block) override;
  bool GenerationAllowed() override;
  void Remove(WorldTileBlock* block) override;
  BlockTemplate GetNextGeneratedBlock() override { return nullptr; }
  void CalcNextBlockGenerationParameters() override {}
  WorldTileBlock* GenerateNextBlock() override;

  std::shared_ptr<SpecificObjectList> _config;
  zk::Vector3 _currentSpawnPos;
  zk::Ref<SpawnPool> worldBlocksPool;
  zk::Ref<zk::GameObject> _objectsPool;
  zk::Ref<zk::GameObject> _worldRoot;
  zk::Ref<zk::GameObject> _playerTr;

 private:
  // The distance from a template's origin back to its start point, measured once on an instance.
  float pivotToStart(const zk::TemplatePtr& tpl);
  std::unordered_map<uint64_t, float> pivotToStart_;
  const SpecificObjectGenerationEntry* candidate_ = nullptr;
};

}  // namespace WorldGeneration
