/*
 * Instantiates the template and takes the pool from its root object, so callers get both the pool
 * and the object to destroy later.
 */
#include "game/world/spawn_pool_object.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace WorldGeneration {

SpawnPoolObject instantiateSpawnPool(zk::World& world, const zk::TemplatePtr& tpl) {
  if (!tpl) return {};
  zk::GameObject* go = tpl->instantiate(world);
  if (!go) return {};
  SpawnPool* pool = go->getComponent<SpawnPool>();
  if (!pool) pool = go->addComponent<SpawnPool>();
  return {go, pool};
}

}  // namespace WorldGeneration
