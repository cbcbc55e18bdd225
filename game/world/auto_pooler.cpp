#include "game/world/auto_pooler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"

namespace Pooling {

void AutoPooler::start() {
  // Room for every effect a run keeps alive at once, so sweeps and reuse do not allocate mid-game.
  _nonAvailableElements.reserve(64);
  _cache.reserve(64);
  zk::Ref<AutoPooler> self(this);
  world().dispatcher().addFrameRoutine([self] {
    AutoPooler* p = self.get();
    if (!p || !p->isActiveAndEnabled()) return false;
    p->_timer += p->world().time().deltaTime;
    if (p->_timer >= p->MoveBackToPoolEachX) {
      p->_timer = 0;
      p->sweep();
    }
    return true;
  });
}

void AutoPooler::sweep() {
  for (IGenericPoolElement* e : _nonAvailableElements)
    if (e->IsAvailable()) _cache.push_back(e);
  for (IGenericPoolElement* e : _cache) {
    e->Decommission();
    std::erase(_nonAvailableElements, e);
  }
  _cache.clear();
}

zk::GameObject* AutoPooler::ObtainElement(GenericPool& pool) {
  if (!pool.AvailableElements.empty()) {
    IGenericPoolElement* e = pool.AvailableElements.front();
    pool.AvailableElements.erase(pool.AvailableElements.begin());
    e->Commission();
    if (std::find(_nonAvailableElements.begin(), _nonAvailableElements.end(), e) == _nonAvailableElements.end())
      _nonAvailableElements.push_back(e);
    zk::GameObject* go = rootOf(e);
    return go ? go->transform().root()->gameObject() : nullptr;
  }
  return InstantiateElement(pool);
}

zk::GameObject* AutoPooler::InstantiateElement(GenericPool& pool) {
  zk::profiling::structuralChanges++;  // a pool growing adds objects, like a block spawning
  zk::GameObject* go = pool.Template->instantiate(world());
  if (!go) return nullptr;
  if (IGenericPoolElement* e = findElement(go)) {
    e->SetPoolRef(pool.identity);
    _nonAvailableElements.push_back(e);
  } else {
    zk::log::get("pooling")->info("Unable to find component on generic pool element {}", go->name());
  }
  return go;
}

}  // namespace Pooling
