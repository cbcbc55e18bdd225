#pragma once
// Spawns instances of templates and takes them back, reusing despawned instances of the same template.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"

namespace WorldGeneration {

class SpawnPool : public zk::Component {
 public:
  zk::Transform* Spawn(const zk::TemplatePtr& tpl);
  void Despawn(zk::Transform* instance);
  void DespawnAll();
  size_t Count() const { return spawned_.size(); }
  size_t instantiatedCount() const { return instantiated_; }

 private:
  struct Entry {
    zk::GameObject* go;
    uint64_t templateId;
  };
  std::vector<Entry> spawned_;
  std::unordered_map<uint64_t, std::vector<zk::GameObject*>> idle_;
  size_t instantiated_ = 0;
};

}  // namespace WorldGeneration
