#pragma once
// The requirement cycle of the free-standing generators: every frame remove the blocks that are no longer
// needed, then generate while generation is required.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/profiling.h"

namespace WorldGeneration {

template <class T>
class WorldGenerator : public zk::Component {
 public:
  void update() override {
    zk::profiling::Scope scope(zk::profiling::generators);
    UpdateWorld();
  }

  virtual void InitWorld() { UpdateWorld(); }
  virtual void UpdateWorld() {
    if (!UpdateWorldRequired()) return;
    CheckRemoval();
    CheckGeneration();
  }
  const std::vector<T*>& generatedBlocks() const { return _generatedBlocks; }

 protected:
  virtual void CheckRemoval() {
    for (size_t i = _generatedBlocks.size(); i-- > 0;) {
      T* block = _generatedBlocks[i];
      if (RemovalRequired(block)) {
        Remove(block);
        _generatedBlocks.erase(_generatedBlocks.begin() + std::ptrdiff_t(i));
      }
    }
  }
  virtual void CheckGeneration() {
    while (GenerationRequired()) {
      T* block = Generate();
      if (!block) break;  // nothing could be placed: stop rather than loop
      _generatedBlocks.push_back(block);
    }
  }
  virtual bool UpdateWorldRequired() = 0;
  virtual bool RemovalRequired(T* block) = 0;
  virtual bool GenerationRequired() = 0;
  virtual void Remove(T* block) = 0;
  virtual T* Generate() = 0;

  std::vector<T*> _generatedBlocks;
};

}  // namespace WorldGeneration
