#pragma once
// The generation cycle shared by the block generators: every frame remove what is no longer needed,
// then place blocks while placement is allowed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/profiling.h"

namespace WorldGeneration {

template <class T>
class ConditionalGenerator : public zk::Component {
 public:
  void update() override {
    zk::profiling::Scope scope(zk::profiling::generators);
    UpdateWorld();
  }

  virtual void InitWorld() {
    CalcNextBlockGenerationParameters();
    _nextGeneratedBlock = GetNextGeneratedBlock();
    UpdateWorld();
  }
  virtual void UpdateWorld() {
    if (!UpdateWorldRequired()) return;
    CheckRemoval();
    CheckGeneration();
  }
  const std::vector<T*>& generatedBlocks() const { return _generatedBlocks; }

 protected:
  using BlockTemplate = zk::TemplatePtr;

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
    while (GenerationAllowed()) {
      T* block = GenerateNextBlock();
      if (!block) break;  // a template that yields no block: stop rather than loop
      _generatedBlocks.push_back(block);
      CalcNextBlockGenerationParameters();
      _nextGeneratedBlock = GetNextGeneratedBlock();
    }
  }
  virtual bool UpdateWorldRequired() = 0;
  virtual bool RemovalRequired(T* block) = 0;
  virtual bool GenerationAllowed() = 0;
  virtual void Remove(T* block) = 0;
  virtual BlockTemplate GetNextGeneratedBlock() = 0;
  virtual void CalcNextBlockGenerationParameters() = 0;
  virtual T* GenerateNextBlock() = 0;

  std::vector<T*> _generatedBlocks;
  BlockTemplate _nextGeneratedBlock;
};

}  // namespace WorldGeneration
