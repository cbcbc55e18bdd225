#pragma once
// Instantiates a spawn-pool template and finds its pool (adding one when the template has none).
#include "engine/core/object_template.h"
#include "game/world/spawn_pool.h"

namespace zk {
class World;
class GameObject;
}  // namespace zk

namespace WorldGeneration {

struct SpawnPoolObject {
  zk::GameObject* object = nullptr;
  SpawnPool* pool = nullptr;
};

// Both null when the template is missing or yields nothing.
SpawnPoolObject instantiateSpawnPool(zk::World& world, const zk::TemplatePtr& tpl);

}  // namespace WorldGeneration
