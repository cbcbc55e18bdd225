/*
 * Keeps spawned instances in one list and idle ones in a list per template id. Spawn tries the
 * idle list before it instantiates, and Despawn moves the entry back, ignoring an instance that is
 * not listed as spawned. Idle instances hang under the pool's own transform.
 */
#include "game/world/spawn_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"

namespace WorldGeneration {

zk::Transform* SpawnPool::Spawn(const zk::TemplatePtr& tpl) {
  if (!tpl) return nullptr;
  zk::GameObject* go = nullptr;
  auto& idle = idle_[tpl->id()];
  while (!idle.empty() && !go) {
    go = idle.back();
    idle.pop_back();
    // An idle object may have been destroyed meanwhile; it is dropped and the next one is tried.
    if (!go->isAlive()) go = nullptr;
  }
  if (go) {
    go->setActive(true);
  } else {
    go = tpl->instantiate(world(), {}, {}, &transform());
    if (!go) return nullptr;
    instantiated_++;
  }
  spawned_.push_back({go, tpl->id()});
  zk::profiling::structuralChanges++;
  return &go->transform();
}

void SpawnPool::Despawn(zk::Transform* instance) {
  for (size_t i = 0; i < spawned_.size(); i++) {
    if (&spawned_[i].go->transform() != instance) continue;
    // Copied because the erase below removes the list's own entry.
    Entry e = spawned_[i];
    spawned_.erase(spawned_.begin() + std::ptrdiff_t(i));
    e.go->setActive(false);
    e.go->transform().setParent(&transform(), true);
    idle_[e.templateId].push_back(e.go);
    zk::profiling::structuralChanges++;
    return;
  }
}

void SpawnPool::DespawnAll() {
  while (!spawned_.empty()) Despawn(&spawned_.back().go->transform());
}

}  // namespace WorldGeneration
