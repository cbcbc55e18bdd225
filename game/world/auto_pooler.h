#pragma once
// A pooler that also takes back, every few seconds, the elements it handed out that report they are done.
#include <vector>

#include "game/world/generic_pooler.h"

namespace Pooling {

class AutoPooler : public GenericPooler {
 public:
  float MoveBackToPoolEachX = 5;

  void start() override;
  size_t handedOutCount() const { return _nonAvailableElements.size(); }

 protected:
  zk::GameObject* ObtainElement(GenericPool& pool) override;
  zk::GameObject* InstantiateElement(GenericPool& pool) override;

 private:
  void sweep();
  float _timer = 0;
  std::vector<PoolElementRef> _nonAvailableElements;
  std::vector<PoolElementRef> _cache;
};

}  // namespace Pooling
