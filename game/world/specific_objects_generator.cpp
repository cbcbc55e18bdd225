/*
 * Walks a shared list of positioned templates and spawns each entry from a pool once its near edge
 * comes within range of the player. LoadWorld returns the old blocks, builds a fresh pool object
 * and runs a first update. CheckGeneration sets candidate_ and _currentSpawnPos for each entry,
 * and GenerationAllowed and GenerateNextBlock read them, so those two depend on being called from
 * that loop. Blocks left behind are reset and go back to the pool.
 */
#include "game/world/specific_objects_generator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/spawn_pool_object.h"

namespace WorldGeneration {
namespace {
auto specificObjectsGeneratorLog() { return zk::log::get("world"); }
}  // namespace

void SpecificObjectsGenerator::SetRoot(zk::Transform* root) { _worldRoot = root ? root->gameObject() : nullptr; }

void SpecificObjectsGenerator::LoadWorld(std::shared_ptr<SpecificObjectList> config, zk::Transform* playerTr) {
  _config = std::move(config);
  _playerTr = playerTr ? playerTr->gameObject() : nullptr;
  // Runs before PrepareWorld, which despawns blocks without calling their ResetBlock.
  Reset();
  OnWorldDefChanged();
}

void SpecificObjectsGenerator::OnWorldDefChanged() {
  PrepareWorld();
  InitWorld();
}

void SpecificObjectsGenerator::Reset() {
  SpawnPool* pool = worldBlocksPool.get();
  while (!_generatedBlocks.empty()) {
    WorldTileBlock* b = _generatedBlocks.back();
    b->ResetBlock();
    if (pool) pool->Despawn(&b->transform());
    _generatedBlocks.pop_back();
  }
}

void SpecificObjectsGenerator::PrepareWorld() {
  if (SpawnPool* pool = worldBlocksPool.get()) pool->DespawnAll();
  _generatedBlocks.clear();
  if (zk::GameObject* old = _objectsPool.get()) world().destroyImmediate(old);
  _objectsPool.reset();
  worldBlocksPool.reset();
  // A root given through SetRoot lasts until here; from now on the new pool object is the parent.
  _worldRoot.reset();
  SpawnPoolObject p = instantiateSpawnPool(world(), _spawningPoolTemplate);
  if (!p.pool) {
    specificObjectsGeneratorLog()->error("the specific objects generator has no spawning pool; nothing is placed");
    return;
  }
  _objectsPool = p.object;
  worldBlocksPool = p.pool;
  _worldRoot = p.object;
}

void SpecificObjectsGenerator::HideAll() {
  for (WorldTileBlock* b : _generatedBlocks) b->Hide();
}

bool SpecificObjectsGenerator::UpdateWorldRequired() {
  // An emptied list still needs updates while placed blocks are waiting to be removed.
  return _playerTr.get() != nullptr && ((_config && !_config->empty()) || !_generatedBlocks.empty());
}

float SpecificObjectsGenerator::pivotToStart(const zk::TemplatePtr& tpl) {
  auto it = pivotToStart_.find(tpl->id());
  if (it != pivotToStart_.end()) return it->second;
  float d = 0;
  // The measuring instance goes back to the pool idle, so placing the object later reuses it.
  if (SpawnPool* pool = worldBlocksPool.get())
    if (zk::Transform* t = pool->Spawn(tpl)) {
      if (auto* b = t->gameObject()->getComponent<WorldTileBlock>()) d = b->GetDistanceFromPivotToStart();
      pool->Despawn(t);
    }
  // Kept by template id, so later frames compare positions without spawning a measuring instance
  // again.
  pivotToStart_.emplace(tpl->id(), d);
  return d;
}

void SpecificObjectsGenerator::CheckGeneration() {
  if (!_config) return;
  // Runs backwards because entries are erased on the way: removing index i shifts only entries
  // already visited.
  for (size_t i = _config->size(); i-- > 0;) {
    candidate_ = &(*_config)[i];
    if (!candidate_->Object) {
      specificObjectsGeneratorLog()->error("a specific object entry has no template; it is dropped");
      _config->erase(_config->begin() + std::ptrdiff_t(i));
      continue;
    }
    _currentSpawnPos = candidate_->SpawnPosition;
    if (!GenerationAllowed()) continue;
    if (WorldTileBlock* block = GenerateNextBlock()) _generatedBlocks.push_back(block);
    // The entry goes even when no block came out of it, so a template that cannot be placed is
    // tried once and not every frame.
    _config->erase(_config->begin() + std::ptrdiff_t(i));
  }
  // The erases above shift the list's elements, so the pointer must not outlive the loop.
  candidate_ = nullptr;
}

bool SpecificObjectsGenerator::GenerationAllowed() {
  zk::GameObject* p = _playerTr.get();
  if (!p || !candidate_ || !worldBlocksPool) return false;
  // Compares the object's start, not its origin. With the player at z 0 and 1300 ahead, an origin
  // at 1500 whose start lies 250 before it gives 1250, so it is placed.
  return _currentSpawnPos.z - pivotToStart(candidate_->Object) < p->transform().position().z + _distanceAhead;
}

WorldTileBlock* SpecificObjectsGenerator::GenerateNextBlock() {
  SpawnPool* pool = worldBlocksPool.get();
  zk::Transform* t = pool && candidate_ ? pool->Spawn(candidate_->Object) : nullptr;
  if (!t) return nullptr;
  zk::GameObject* r = _worldRoot.get();
  t->setParent(r ? &r->transform() : nullptr, true);
  auto* block = t->gameObject()->getComponent<WorldTileBlock>();
  if (!block) {
    specificObjectsGeneratorLog()->error("object template '{}' has no tile block; it is not placed",
                                         candidate_->Object->name());
    pool->Despawn(t);
    return nullptr;
  }
  t->setPosition(_currentSpawnPos);
  // Init follows the placement because a block may animate from where it stands, as ScoreTile
  // does.
  block->Init();
  return block;
}

bool SpecificObjectsGenerator::RemovalRequired(WorldTileBlock* block) {
  zk::GameObject* p = _playerTr.get();
  // With 200 past, a block at z 1000 that ends 50 further on is removed once the player is beyond
  // 1250.
  return p && block->transform().position().z + block->GetDistanceFromPivotToEnd() <
                  p->transform().position().z - _distancePast;
}

void SpecificObjectsGenerator::Remove(WorldTileBlock* block) {
  block->ResetBlock();
  if (SpawnPool* pool = worldBlocksPool.get()) pool->Despawn(&block->transform());
}

}  // namespace WorldGeneration
